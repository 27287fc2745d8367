#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace zarn {

namespace {
[[maybe_unused]] const bool g_registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<AudioService>()); });

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

AudioService::AudioService() {
  // A new engine starts with the listener as a fresh game would find it.
  AudioListener::volume = 1;
  // The mix as the last frame ended, with the emitters as they are when read.
  recording_.SetFill([this] { SyncStates(recording_.mix()); });
}
AudioService::~AudioService() {
  // Emitters outliving the service (torn down after it) must not call back.
  for (AudioSource* s : sources_) s->service_ = nullptr;
  for (AudioMixer* m : mixers_) m->service_ = nullptr;
}

float AudioService::listenerVolume() const {
  return AudioListener::volume;
}

AudioService* AudioService::tryGet() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<AudioService>() : nullptr;
}

void AudioService::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  AudioEvent e;
  e.kind = paused ? AudioEventKind::PauseAll : AudioEventKind::ResumeAll;
  Emit(std::move(e));
}

void AudioService::Add(AudioSource& source) {
  sources_.push_back(&source);
}
void AudioService::Remove(AudioSource& source) {
  Erase(sources_, &source);
}
void AudioService::Add(AudioMixer& mixer) {
  mixers_.push_back(&mixer);
}
void AudioService::Remove(AudioMixer& mixer) {
  Erase(mixers_, &mixer);
}

void AudioService::Emit(AudioEvent event) {
  if (Engine* e = Engine::tryCurrent()) event.time = e->time().time;
  recording_.OnEvent(event);
  if (output_) output_->OnEvent(event);
}

AudioMixer* AudioService::masterMixer() const {
  for (AudioMixer* m : mixers_)
    if (m->isActiveAndEnabled()) return m;
  return nullptr;
}

void AudioService::OnFrameStart() {
  // Sound keeps real time: a frozen game (time scale 0) does not stop it;
  // only the listener's pause or an emitter's own pause does.
  Engine* e = Engine::tryCurrent();
  if (!e) return;
  const float dt = e->time().unscaledDeltaTime;
  // Advancing only reports to the back ends; no emitter comes or goes here.
  for (AudioSource* s : sources_) s->Advance(dt, paused_);
}

void AudioService::OnFrameEnd() {
  const MixState mix{paused_, AudioListener::volume};
  if (!output_ && !recording_.read()) {
    recording_.MarkStale(mix);
    return;
  }
  SyncStates(mix);
}

void AudioService::SyncStates(const MixState& mix) {
  // Filled in place: the states' path strings keep their storage from frame
  // to frame.
  states_.resize(sources_.size());
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->FillState(states_[i]);
  recording_.Sync(states_, mix);
  if (output_) output_->Sync(states_, mix);
}

}  // namespace zarn
