/*
 * Holds one emitter's playback state and reports the changes to it as events. Play, Stop, Pause,
 * UnPause and PlayOneShot update the flags, the time and the one-shot list, then call Send, which
 * works out the gain and passes the event to the service. Advance moves the same state on by the
 * elapsed time and reports a clip that runs out. OnCreate must find a service for events to go
 * anywhere: without one the state still changes, but Send drops the event.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace zarn {

ZARN_REGISTER(AudioSource);

void AudioSource::OnCreate() {
  service_ = AudioService::tryGet();
  if (service_) service_->Add(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // An emitter that goes inactive falls silent, as its object leaves the world.
  if (playing_ || !oneShots_.empty()) Stop();
}

void AudioSource::OnDestroy() {
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // The flag is not cleared here, so a script that calls Play every frame on a disabled emitter
  // logs one warning, not a flood.
  if (!warnedDisabled_) {
    warnedDisabled_ = true;
    log::Warn(std::string("cannot ") + what + " on the disabled emitter " + describeForLog());
  }
  return false;
}

void AudioSource::Send(AudioEventKind kind, const AudioClip* c, float vol) {
  if (!service_) return;
  AudioEvent e;
  e.kind = kind;
  // Serial in the high half, index in the low: serial 2 with index 5 gives 0x200000005. FillState
  // builds the same number, so an event can be matched to a state.
  e.emitter = (static_cast<std::uint64_t>(id().serial) << 32) | id().index;
  e.path = path();
  e.clip = c ? c->name : std::string();
  e.volume = vol;
  e.gain = vol * routeGain();
  service_->Emit(std::move(e));
}

void AudioSource::Play() {
  if (!clip || !CanPlay("play")) return;
  playing_ = true;
  paused_ = false;
  // Play on an emitter that is already playing starts its clip over; running one-shots are left
  // alone.
  time_ = 0;
  Send(AudioEventKind::Play, clip.get(), volume);
}

void AudioSource::Stop() {
  if (!playing_ && oneShots_.empty()) return;
  // Must be read before the list is cleared. The early return above ensures that back() has an
  // element whenever the own clip is not playing.
  const AudioClip* c = playing_ ? clip.get() : oneShots_.back().clip;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
  Send(AudioEventKind::Stop, c, volume);
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  Send(AudioEventKind::Pause, clip.get(), volume);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Send(AudioEventKind::UnPause, clip.get(), volume);
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("play a one-shot")) return;
  oneShots_.push_back({oneShot.get(), oneShot->length});
  Send(AudioEventKind::OneShot, oneShot.get(), volume * volumeScale);
}

namespace {
const AudioClip* FindClip(std::string_view name, const Component& who) {
  Engine* e = Engine::tryCurrent();
  const AudioClip* c = e ? e->assets().Find<AudioClip>(name) : nullptr;
  if (!c) log::Warn("no clip \"" + std::string(name) + "\" for " + who.describeForLog());
  return c;
}
}  // namespace

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (const AudioClip* c = FindClip(clipName, *this))
    PlayOneShot(AssetRef<AudioClip>(c), volumeScale);
}

void AudioSource::SetClip(std::string_view clipName) {
  if (const AudioClip* c = FindClip(clipName, *this)) clip = AssetRef<AudioClip>(c);
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
  const float len = clip ? clip->length : 0.0f;
  // With a 3 second clip, 5 becomes 3, and the next Advance that gets past its pause check ends or
  // wraps it. Without a clip the time is 0.
  time_ = std::clamp(seconds, 0.0f, len);
}

float AudioSource::routeGain() const {
  if (mute) return 0;
  AudioMixer* m = output.get();
  if (!m && service_) m = service_->masterMixer();
  return (m ? m->gain() : 1.0f) * AudioListener::volume;
}

float AudioSource::gain() const {
  return volume * routeGain();
}

const std::string& AudioSource::path() const {
  if (path_.empty() || !gameObject().HasPath(path_)) path_ = gameObject().path();
  return path_;
}

EmitterState AudioSource::state() const {
  EmitterState s;
  FillState(s);
  return s;
}

void AudioSource::FillState(EmitterState& s) const {
  s.emitter = (static_cast<std::uint64_t>(id().serial) << 32) | id().index;
  s.path.assign(path());
  s.clip = clip.get();
  s.volume = volume;
  s.gain = gain();
  s.pitch = pitch;
  s.loop = loop;
  s.playing = playing_;
  s.paused = paused_ || (AudioListener::pause() && !ignoreListenerPause);
  s.position = time_;
  s.oneShots = static_cast<int>(oneShots_.size());
}

void AudioSource::Advance(float dt, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause) || dt <= 0) return;
  // A negative pitch counts as 0, so playback stands still instead of running backwards.
  const float step = dt * std::max(pitch, 0.0f);
  for (auto& s : oneShots_) s.remaining -= step;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
  if (!playing_ || !clip) return;
  const float len = clip->length;
  time_ += step;
  if (time_ < len) return;
  // A looping clip of length 0 falls through and ends, since fmod by 0 would make the time NaN.
  if (loop && len > 0) {
    // Keeps the overshoot so the loop stays in step: a 2 second clip at 1.9 advanced by 0.3 lands
    // on 0.2.
    time_ = std::fmod(time_, len);
    return;
  }
  playing_ = false;
  time_ = 0;
  Send(AudioEventKind::End, clip.get(), volume);
}

}  // namespace zarn
