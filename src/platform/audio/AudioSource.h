#pragma once
// A sound emitter: one clip of its own (play, pause, stop, loop) plus any
// number of overlapping one-shots. Playback time runs on real time, so a
// frozen game keeps its sound unless the listener pauses it.
//
//   {"type": "AudioSource", "clip": "door_open", "volume": 0.5, "loop": false,
//    "playOnAwake": false, "output": "/Mixer"}
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AudioService;

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed factor
  bool loop = false;
  bool playOnAwake = true;  // plays its clip whenever it becomes enabled
  bool mute = false;        // plays on, silently
  bool ignoreListenerPause = false;
  Ref<AudioMixer> output;  // none: the scene's first mixer

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale = 1);
  // By clip name; an unknown name is a logged no-op.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void SetClip(AssetRef<AudioClip> c) { clip = c; }
  void SetClip(std::string_view clipName);

  // Own clip or a one-shot sounding, and not paused by Pause().
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const { return paused_; }
  // Seconds into the own clip.
  [[nodiscard]] float time() const { return time_; }
  void SetTime(float seconds);
  [[nodiscard]] int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Volume after mute, mixer and listener.
  [[nodiscard]] float gain() const;
  [[nodiscard]] EmitterState state() const;
  // Writes the state into `s`, reusing the storage its path already has:
  // the service does this for every emitter every frame.
  void FillState(EmitterState& s) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("output", &AudioSource::output)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("PlayOneShot", &AudioSource::PlayOneShotOp)
        .op("SetClip", &AudioSource::SetClipOp);
  }

 private:
  friend class AudioService;
  struct OneShot {
    const AudioClip* clip;
    float remaining;
  };
  void PlayOneShotOp(std::string name) { PlayOneShot(std::string_view(name)); }
  void SetClipOp(std::string name) { SetClip(std::string_view(name)); }
  [[nodiscard]] bool CanPlay(const char* what);
  [[nodiscard]] float routeGain() const;
  void Send(AudioEventKind kind, const AudioClip* c, float vol);
  // Called by the service at the start of every frame with the real time
  // that passed; `listenerPaused` holds everything but ignoreListenerPause.
  void Advance(float dt, bool listenerPaused);
  // The object's path, built again only when its object or a parent was
  // renamed or moved: every frame's states name every emitter.
  [[nodiscard]] const std::string& path() const;

  AudioService* service_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::vector<OneShot> oneShots_;
  bool warnedDisabled_ = false;
  mutable std::string path_;
};

}  // namespace zarn
