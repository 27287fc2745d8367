#pragma once
// The woman of the ship cinematic: told to walk, she waits 25 s, walks
// along the world's negative x axis for 8 s and stands again.
#include "platform/animation/Animator.h"
#include "platform/core/Core.h"

namespace zarn {

class Female_Cinematic : public Component {
 public:
  float speed = 0;  // walking speed, units per second (set in the scene)
  Ref<Animator> a;  // with the bools "idle" and "walk" (set in the scene)
  // set by the code
  bool walk = false;  // walking now

  // Called by CamTargetCinematic: SetWalk(25, true) and SetWalk(33, false).
  void SetWalk();
  // The one-step routine behind it. Started through the member only: the
  // name "SetWalk" belongs to the call above.
  Routine SetWalk(float sec, bool val);

  void OnUpdate() override;

  static void describe(Describe<Female_Cinematic>& d) {
    d.field("speed", &Female_Cinematic::speed)
        .field("a", &Female_Cinematic::a)
        .field("walk", &Female_Cinematic::walk)
        .op("SetWalk", static_cast<void (Female_Cinematic::*)()>(&Female_Cinematic::SetWalk));
  }
};

}  // namespace zarn
