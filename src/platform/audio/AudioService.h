#pragma once
// The audio service: keeps the list of emitters, advances their playback
// positions with real (unscaled) time, holds the listener's global pause and
// volume, and feeds the back ends. The recording back end is always there;
// the window build adds its speaker output beside it.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Engine.h"

namespace zarn {

class AudioSource;
class AudioMixer;

class AudioService : public EngineService {
 public:
  AudioService();
  ~AudioService() override;

  // Null when no engine is running.
  [[nodiscard]] static AudioService* tryGet();

  [[nodiscard]] RecordingAudioBackend& recording() { return recording_; }
  // A second back end that receives everything the recording one does.
  void SetOutput(std::unique_ptr<AudioBackend> output) { output_ = std::move(output); }
  [[nodiscard]] AudioBackend* output() const { return output_.get(); }

  [[nodiscard]] bool paused() const { return paused_; }
  void SetPaused(bool paused);
  // The listener's volume lives in AudioListener::volume.
  [[nodiscard]] float listenerVolume() const;

  // Used by the emitters and mixers themselves.
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioMixer& mixer);
  void Remove(AudioMixer& mixer);
  void Emit(AudioEvent event);
  // The mixer that emitters without an `output` go through: the first
  // enabled mixer on an active object, or null.
  [[nodiscard]] AudioMixer* masterMixer() const;
  [[nodiscard]] const std::vector<AudioSource*>& sources() const { return sources_; }

  void OnFrameStart() override;
  void OnFrameEnd() override;

 private:
  void SyncStates(const MixState& mix);
  RecordingAudioBackend recording_;
  std::unique_ptr<AudioBackend> output_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioMixer*> mixers_;
  std::vector<EmitterState> states_;
  bool paused_ = false;
};

}  // namespace zarn
