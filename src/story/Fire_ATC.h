#pragma once
// A fire that shows only while the player is inside the trigger volume.
#include "platform/core/Core.h"

namespace zarn {

class Fire_ATC : public Component {
 public:
  ObjectRef fire;  // the fire object; set in the scene

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void describe(Describe<Fire_ATC>& d) { d.field("fire", &Fire_ATC::fire); }
};

}  // namespace zarn
