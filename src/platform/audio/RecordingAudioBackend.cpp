/*
 * Stores each audio event in order and writes a transcript line for it, while keeping the latest
 * copy of the emitters' states and the mix. PlayCount and LastPlay search the stored events;
 * Emitter searches the states. States may be stale until someone asks for them, and the emitters()
 * accessor then calls the fill function, which is expected to come back through Sync.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <cstdio>

#include "platform/core/Transcript.h"

namespace zarn {

const char* ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "play";
    // Same word as Play, so the transcript does not tell a one-shot from the emitter's own clip.
    case AudioEventKind::OneShot:
      return "play";
    case AudioEventKind::Stop:
      return "stop";
    case AudioEventKind::End:
      return "end";
    case AudioEventKind::Pause:
      return "pause";
    case AudioEventKind::UnPause:
      return "resume";
    case AudioEventKind::PauseAll:
      return "pause all";
    case AudioEventKind::ResumeAll:
      return "resume all";
  }
  return "?";
}

namespace {
bool IsStart(AudioEventKind k) {
  return k == AudioEventKind::Play || k == AudioEventKind::OneShot;
}

void WriteTranscript(const AudioEvent& e) {
  // A clip reaching its end is not something the player notices as an event.
  if (!Transcript::enabled() || e.kind == AudioEventKind::End) return;
  std::string line = std::string("sound ") + ToString(e.kind);
  if (e.kind == AudioEventKind::PauseAll || e.kind == AudioEventKind::ResumeAll) {
    Transcript::Line(line);
    return;
  }
  line += " " + Transcript::Quote(e.clip);
  if (IsStart(e.kind)) {
    char v[32];
    // This is the event's volume before mute, mixer and listener, not its gain; 0.5 is written as
    // 0.50.
    std::snprintf(v, sizeof v, " volume %.2f", static_cast<double>(e.volume));
    line += v;
  }
  line += " at " + e.path;
  Transcript::Line(line);
}
}  // namespace

void RecordingAudioBackend::OnEvent(const AudioEvent& event) {
  events_.push_back(event);
  WriteTranscript(event);
}

void RecordingAudioBackend::Sync(std::span<const EmitterState> emitters, const MixState& mix) {
  emitters_.assign(emitters.begin(), emitters.end());
  mix_ = mix;
  stale_ = false;
}

const std::vector<EmitterState>& RecordingAudioBackend::emitters() const {
  // Set even when nothing is stale, as the first read is what ends the lazy mode.
  read_ = true;
  if (stale_ && fill_) fill_();
  return emitters_;
}

int RecordingAudioBackend::PlayCount(std::string_view clip) const {
  int n = 0;
  for (const auto& e : events_)
    if (IsStart(e.kind) && e.clip == clip) ++n;
  return n;
}

const AudioEvent* RecordingAudioBackend::LastPlay(std::string_view clip) const {
  // Searches from the newest event back. The result points into events_, so do not hold it past
  // the next event or Clear.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (IsStart(it->kind) && it->clip == clip) return &*it;
  return nullptr;
}

const EmitterState* RecordingAudioBackend::Emitter(std::string_view path) const {
  // Goes through the accessor, not emitters_, so that a lookup also counts as a read and refreshes
  // stale states.
  for (const auto& e : emitters())
    if (e.path == path) return &e;
  return nullptr;
}

}  // namespace zarn
