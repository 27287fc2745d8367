#pragma once
// A spinning prop: turns by fixed angles every frame, so it spins faster
// at a higher frame rate.
#include "platform/core/Core.h"

namespace zarn {

class Rotar : public Component {
 public:
  float xAngle = 0;  // degrees per frame about x
  float yAngle = 0;  // about y
  float zAngle = 0;  // about z

  void OnUpdate() override;

  static void describe(Describe<Rotar>& d) {
    d.field("xAngle", &Rotar::xAngle)
        .field("yAngle", &Rotar::yAngle)
        .field("zAngle", &Rotar::zAngle);
  }
};

}  // namespace zarn
