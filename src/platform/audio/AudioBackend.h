#pragma once
// What the audio service tells a back end. The headless build records it;
// the window build mixes it. Discrete events (a sound starts, a one-shot
// fires, a sound stops) arrive as they happen; once per frame the back end
// also receives the state of every emitter, so that a mixer can follow
// volume ramps, loops and pauses without the game calling it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Assets.h"

namespace zarn {

enum class AudioEventKind {
  Play,      // the emitter's own clip starts from its start
  OneShot,   // an overlapping sound started on the emitter
  Stop,      // the emitter was stopped (own clip and one-shots)
  End,       // a non-looping clip reached its length
  Pause,     // the emitter was paused
  UnPause,   // ... and resumed
  PauseAll,  // the listener paused every emitter
  ResumeAll,
};

[[nodiscard]] const char* ToString(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  double time = 0;            // game time of the frame it happened in
  std::uint64_t emitter = 0;  // 0 for listener-wide events
  std::string path;           // scene path of the emitter's object
  std::string clip;           // empty when the event concerns no clip
  float volume = 0;           // as the game asked: emitter volume x one-shot scale
  float gain = 0;             // what reaches the speakers after mute, mixer and listener
};

struct EmitterState {
  std::uint64_t emitter = 0;
  std::string path;
  const AudioClip* clip = nullptr;
  float volume = 1;  // the emitter's volume field
  float gain = 1;    // effective: 0 when muted, else volume x mixer x listener
  float pitch = 1;
  bool loop = false;
  bool playing = false;  // own clip started and not stopped or ended
  bool paused = false;   // paused by itself or by the listener
  float position = 0;    // seconds into the own clip
  int oneShots = 0;      // one-shots still sounding
};

struct MixState {
  bool paused = false;  // the listener's global pause
  float listenerVolume = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnEvent(const AudioEvent& event) = 0;
  // Once per frame, after the game's late update.
  virtual void Sync(std::span<const EmitterState> emitters, const MixState& mix) = 0;
};

}  // namespace zarn
