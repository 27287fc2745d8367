#pragma once
// The headless audio back end: keeps every event with its game time, the
// emitters' last synced state, and writes the sound lines of the transcript.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace zarn {

class RecordingAudioBackend : public AudioBackend {
 public:
  void OnEvent(const AudioEvent& event) override;
  void Sync(std::span<const EmitterState> emitters, const MixState& mix) override;

  [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_; }
  [[nodiscard]] const std::vector<EmitterState>& emitters() const;
  [[nodiscard]] const MixState& mix() const { return mix_; }
  // Times `clip` started, as the emitter's own clip or as a one-shot.
  [[nodiscard]] int PlayCount(std::string_view clip) const;
  // The latest start of `clip`, or null.
  [[nodiscard]] const AudioEvent* LastPlay(std::string_view clip) const;
  // The synced state of the emitter on the object at `path`, or null.
  [[nodiscard]] const EmitterState* Emitter(std::string_view path) const;
  void Clear() { events_.clear(); }

  // Headless, nothing but a test or a scenario step reads the emitters'
  // states, and filling them for every emitter every frame was a good part
  // of a playthrough's frame. So until they are first read, a frame's end
  // only marks them stale, and the first read has `fill` sync them (from
  // the emitters as they are then, as a sync right after the frame would);
  // from then on every frame's end syncs them again.
  void SetFill(std::function<void()> fill) { fill_ = std::move(fill); }
  [[nodiscard]] bool read() const { return read_; }
  void MarkStale(const MixState& mix) {
    mix_ = mix;
    stale_ = true;
  }

 private:
  std::vector<AudioEvent> events_;
  std::vector<EmitterState> emitters_;
  MixState mix_;
  std::function<void()> fill_;
  mutable bool read_ = false;
  mutable bool stale_ = false;
};

}  // namespace zarn
