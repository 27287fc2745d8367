#pragma once
// A fan: turns about its local z axis at a steady rate.
#include "platform/core/Core.h"

namespace zarn {

class Fan_Rotation : public Component {
 public:
  float speed = 75;  // degrees per second

  void OnUpdate() override;

  static void describe(Describe<Fan_Rotation>& d) { d.field("speed", &Fan_Rotation::speed); }
};

}  // namespace zarn
