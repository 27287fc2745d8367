#pragma once
// The forced look of the main camera: while unblocked and given a target it
// turns the view towards that target. The turning itself arrives with the
// camera work; scripts already set `target` and `block`.
#include "platform/core/Core.h"

namespace zarn {

class LookAt : public Component {
 public:
  float speed = 1;  // turn rate
  ObjectRef target;
  bool block = true;  // while true the component does nothing
  ObjectRef cam;      // the camera whose transform is turned
  ObjectRef player;

  void SetTarget(ObjectRef tg) { target = tg; }

  static void describe(Describe<LookAt>& d) {
    d.field("speed", &LookAt::speed)
        .field("target", &LookAt::target)
        .field("block", &LookAt::block)
        .field("cam", &LookAt::cam)
        .field("player", &LookAt::player)
        .op("SetTarget", &LookAt::SetTarget);
  }
};

}  // namespace zarn
