#pragma once
// The motion settings a physics projectile finds on its parents: launch
// speed, body, range and whether it detects collisions. Values only.
#include "platform/core/Core.h"

namespace zarn {

class EffectSettings : public Component {
 public:
  float speed = 10;                   // launch speed, units per second
  float mass = 1;                     // of the projectile's body
  float airDrag = 0;                  // linear drag of that body
  bool useGravity = false;            // the body falls
  float maxDistance = 0;              // positive: body and collider removed past it
  bool useCollisionDetection = true;  // a collider is added and contacts count

  static void describe(Describe<EffectSettings>& d) {
    d.field("speed", &EffectSettings::speed)
        .field("mass", &EffectSettings::mass)
        .field("airDrag", &EffectSettings::airDrag)
        .field("useGravity", &EffectSettings::useGravity)
        .field("maxDistance", &EffectSettings::maxDistance)
        .field("useCollisionDetection", &EffectSettings::useCollisionDetection);
  }
};

}  // namespace zarn
