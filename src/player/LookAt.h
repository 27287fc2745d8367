#pragma once
// The forced look of the main camera: while unblocked and given a target it
// turns the view towards that target, and the player's own look carries on
// from where it left the view.
#include "platform/core/Core.h"

namespace zarn {

class LookAt : public Component {
 public:
  float speed = 1;  // turn rate
  ObjectRef target;
  bool block = true;  // while true the component does nothing
  ObjectRef cam;      // the camera whose transform is turned
  ObjectRef player;   // none in the scene: the rig this camera belongs to

  void OnStart() override;
  void OnUpdate() override;

  void SetTarget(ObjectRef tg) { target = tg; }
  void ATCBlock(float sec, bool val) { StartRoutine(SetBlock(sec, val)); }
  Routine SetBlock(float sec, bool val);

  static void describe(Describe<LookAt>& d) {
    d.field("speed", &LookAt::speed)
        .field("target", &LookAt::target)
        .field("block", &LookAt::block)
        .field("cam", &LookAt::cam)
        .field("player", &LookAt::player)
        .op("SetTarget", &LookAt::SetTarget)
        .op("ATCBlock", &LookAt::ATCBlock);
  }
};

}  // namespace zarn
