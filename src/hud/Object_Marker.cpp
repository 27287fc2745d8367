/*
 * Aims from its own position, so only the camera's direction matters.
 */
#include "hud/Object_Marker.h"

namespace zarn {

ZARN_REGISTER(Object_Marker);

void Object_Marker::OnUpdate() {
  if (!cam) return;
  SceneObject& self = gameObject();
  self.LookAt(self.position() + cam->forward());
}

}  // namespace zarn
