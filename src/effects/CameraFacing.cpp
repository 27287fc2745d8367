#include "effects/CameraFacing.h"

#include "platform/render/Camera.h"

namespace zarn {

ZARN_REGISTER(CameraFacing);

namespace {
ObjectRef MainCamera() {
  Camera* cam = Camera::main();
  return cam ? cam->objectRef() : ObjectRef();
}
}  // namespace

void CameraFacing::OnStart() {
  cameraToLookAt = MainCamera();
}

void CameraFacing::OnUpdate() {
  // A billboard made before any camera was on (or whose camera went with
  // its scene) takes the one that is on now.
  if (!cameraToLookAt) cameraToLookAt = MainCamera();
  if (!cameraToLookAt) return;
  SceneObject& self = gameObject();
  Vec3 eye = cameraToLookAt->position();
  eye.y = self.position().y;
  self.LookAt(eye);
}

}  // namespace zarn
