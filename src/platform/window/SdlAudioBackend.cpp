/*
 * Opens an SDL audio device and feeds it from an AudioMix. Calls from the game thread first have
 * the mix prepare the samples, then change its voices under the device lock, which keeps the
 * callback out meanwhile. The callback runs on SDL's audio thread and renders straight into the
 * device's buffer.
 */
#include "platform/window/SdlAudioBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/core/Engine.h"

namespace zarn::window {

namespace {
constexpr int kRate = 48000;

// Holds the device lock for one scope, so that an exception releases it too.
struct DeviceLock {
  SDL_AudioDeviceID id;
  explicit DeviceLock(SDL_AudioDeviceID d) : id(d) { SDL_LockAudioDevice(id); }
  ~DeviceLock() { SDL_UnlockAudioDevice(id); }
};
}  // namespace

SdlAudioBackend::SdlAudioBackend(const std::filesystem::path& contentDir) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("no sound: ") + SDL_GetError());
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  // The device opens paused, so the mix can be built at the granted rate, which may differ from
  // kRate, before a callback needs it.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id_ == 0) throw std::runtime_error(std::string("no sound device: ") + SDL_GetError());
  mix_ = std::make_unique<AudioMix>(got.freq, contentDir);
  device_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  SDL_PauseAudioDevice(id_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing here ends the callbacks before the members, the mix among them, are destroyed.
  if (id_) SDL_CloseAudioDevice(id_);
}

void SdlAudioBackend::OnEvent(const AudioEvent& event) {
  // Sounds are made or decoded the first time a clip is heard, outside the
  // lock: the sample cache is the game thread's, the callback only reads
  // the voices.
  if (Engine* e = Engine::tryCurrent(); e && !event.clip.empty())
    if (const AudioClip* c = e->assets().Find<AudioClip>(event.clip)) (void)mix_->Samples(*c);
  const DeviceLock lock(id_);
  mix_->OnEvent(event);
}

void SdlAudioBackend::Sync(std::span<const EmitterState> emitters, const MixState& mix) {
  // Done before locking, since decoding under the lock would hold up the callback.
  for (const EmitterState& s : emitters)
    if (s.clip) (void)mix_->Samples(*s.clip);
  const DeviceLock lock(id_);
  mix_->Sync(emitters, mix);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
  auto* me = static_cast<SdlAudioBackend*>(self);
  // A frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
  me->mix_->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace zarn::window
