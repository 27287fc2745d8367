#pragma once
// A trigger volume on a guard's patrol route: a guard that walks into it
// and is not chasing gets its next destination.
//
// Scene files write `type` as "pointType": "type" names the component
// there.
//   {"type": "Patrol_Point", "nextPoint": "/Route/P2", "pointType": 0}
#include "platform/core/Core.h"

namespace zarn {

class Patrol_Point : public Component {
 public:
  ObjectRef nextPoint;  // the next patrol point (set in the scene)
  int type = 0;         // 0 a point of the loop; any other value a return point (set in the scene)

  void OnTriggerEnter(Collider& other) override;

  static void describe(Describe<Patrol_Point>& d) {
    d.field("nextPoint", &Patrol_Point::nextPoint).field("pointType", &Patrol_Point::type);
  }
};

}  // namespace zarn
