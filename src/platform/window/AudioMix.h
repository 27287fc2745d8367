#pragma once
// The speaker mix of the sound emitters, apart from any device so that it
// can be checked headless: the audio service's events and per-frame states
// go in, stereo float frames come out. Each emitter's own clip is one voice
// that follows the service's state (playing, paused, gain, pitch, loop);
// each one-shot is a voice of its own until it ends or its emitter stops.
// Gain changes are ramped over one buffer, so that fades do not click.
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/window/PlaceholderSound.h"

namespace zarn::window {

class AudioMix {
 public:
  AudioMix(int rate, std::filesystem::path contentDir);

  void OnEvent(const AudioEvent& e);
  void Sync(std::span<const EmitterState> emitters, const MixState& mix);
  // Adds nothing and leaves silence where nothing plays.
  void Render(float* stereo, int frames);

  [[nodiscard]] int rate() const { return rate_; }
  [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }
  // The samples a clip plays with, made on first use.
  const SampleBuffer& Samples(const AudioClip& clip);

 private:
  struct Voice {
    std::uint64_t emitter = 0;
    bool own = false;  // the emitter's clip, not a one-shot
    std::shared_ptr<const SampleBuffer> samples;
    const AudioClip* clip = nullptr;
    double cursor = 0;  // frames into the samples
    double length = 0;  // frames the clip lasts (music pads loop within it)
    float gain = 0;     // target
    float applied = 0;  // where the last buffer ended
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool done = false;
  };
  std::shared_ptr<const SampleBuffer> Share(const AudioClip& clip);
  Voice* Own(std::uint64_t emitter);
  void Start(Voice v, double seconds);

  int rate_;
  std::filesystem::path contentDir_;
  std::map<const AudioClip*, std::shared_ptr<const SampleBuffer>> cache_;
  std::vector<Voice> voices_;
  float master_ = 1;
};

}  // namespace zarn::window
