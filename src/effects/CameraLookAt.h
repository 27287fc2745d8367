#pragma once
// Turns its object to look at a target every frame.
#include "platform/core/Core.h"

namespace zarn {

class CameraLookAt : public Component {
 public:
  ObjectRef target;  // set in the scene

  void OnUpdate() override;

  static void describe(Describe<CameraLookAt>& d) { d.field("target", &CameraLookAt::target); }
};

}  // namespace zarn
