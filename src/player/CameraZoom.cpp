#include "player/CameraZoom.h"

namespace zarn {

ZARN_REGISTER(CameraZoom);

void CameraZoom::OnUpdate() {
  // The goal moves every frame, not every second: the zoom speeds up with the frame rate.
  DestFov -= zoomSpeed * zoomSpeedLerp;
  if (cam) cam->fieldOfView = MoveTowards(cam->fieldOfView, DestFov, Time::deltaTime() * zoomSpeed);
}

}  // namespace zarn
