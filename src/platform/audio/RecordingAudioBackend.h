#pragma once
// The headless audio back end: keeps every event with its game time, the
// emitters' last synced state, and writes the sound lines of the transcript.
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace zarn {

class RecordingAudioBackend : public AudioBackend {
 public:
  void OnEvent(const AudioEvent& event) override;
  void Sync(std::span<const EmitterState> emitters, const MixState& mix) override;

  [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_; }
  [[nodiscard]] const std::vector<EmitterState>& emitters() const { return emitters_; }
  [[nodiscard]] const MixState& mix() const { return mix_; }
  // Times `clip` started, as the emitter's own clip or as a one-shot.
  [[nodiscard]] int PlayCount(std::string_view clip) const;
  // The latest start of `clip`, or null.
  [[nodiscard]] const AudioEvent* LastPlay(std::string_view clip) const;
  // The synced state of the emitter on the object at `path`, or null.
  [[nodiscard]] const EmitterState* Emitter(std::string_view path) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
  std::vector<EmitterState> emitters_;
  MixState mix_;
};

}  // namespace zarn
