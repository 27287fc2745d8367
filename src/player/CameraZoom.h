#pragma once
// A zoom that narrows the view for as long as it is enabled.
#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace zarn {

class CameraZoom : public Component {
 public:
  Ref<Camera> cam;
  float zoomSpeed = 1;
  float zoomSpeedLerp = 0.01f;
  float DestFov = 60;

  void OnUpdate() override;

  static void describe(Describe<CameraZoom>& d) {
    d.field("cam", &CameraZoom::cam)
        .field("zoomSpeed", &CameraZoom::zoomSpeed)
        .field("zoomSpeedLerp", &CameraZoom::zoomSpeedLerp)
        .field("DestFov", &CameraZoom::DestFov);
  }
};

}  // namespace zarn
