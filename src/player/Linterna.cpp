/*
 * Toggles the light on a button press, then moves it with the camera, copying position at once but
 * easing rotation.
 */
#include "player/Linterna.h"

#include "platform/input/Input.h"
#include "platform/render/Light.h"

namespace zarn {

ZARN_REGISTER(Linterna);

void Linterna::OnStart() {
  if (!seguir) seguir = FindWithTag("MainCamera");
  // The offset is in world axes and does not turn with the camera.
  if (seguir) offset_ = gameObject().position() - seguir->position();
}

void Linterna::OnUpdate() {
  // `disable` stops only the switch; the light keeps following.
  if (Input::GetButtonDown("FlashLight") && !disable)
    if (auto* light = GetComponent<Light>()) light->SetEnabled(!light->enabled());
  if (!seguir) return;
  SceneObject& self = gameObject();
  self.SetPosition(seguir->position() + offset_);
  self.SetRotation(Slerp(self.rotation(), seguir->rotation(), speed * Time::deltaTime()));
}

}  // namespace zarn
