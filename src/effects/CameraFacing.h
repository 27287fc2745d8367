#pragma once
// A billboard: turns to face the main camera every frame, staying upright.
#include "platform/core/Core.h"

namespace zarn {

class CameraFacing : public Component {
 public:
  // set by the code
  ObjectRef cameraToLookAt;  // the main camera, taken when created

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<CameraFacing>& d) {
    d.field("cameraToLookAt", &CameraFacing::cameraToLookAt);
  }
};

}  // namespace zarn
