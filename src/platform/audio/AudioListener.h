#pragma once
// The ear of the scene, usually on the main camera. Its static side is the
// global switch every menu uses: pause all sound, set the overall volume.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AudioListener : public Component {
 public:
  // Pauses (true) or resumes (false) every emitter; emitters started while
  // paused wait silently at their start.
  static void SetPause(bool paused);
  [[nodiscard]] static bool pause();
  // 0..1, applied on top of every emitter and mixer.
  static inline float volume = 1.0f;

  static void describe(Describe<AudioListener>& d) { d.op("SetPause", &AudioListener::SetPauseOp); }

 private:
  void SetPauseOp(bool paused) { SetPause(paused); }
};

}  // namespace zarn
