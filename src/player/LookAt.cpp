/*
 * Eases the camera towards a target each frame and hands the result to the player's MouseLook.
 */
#include "player/LookAt.h"

#include "player/FirstPersonController.h"

namespace zarn {

ZARN_REGISTER(LookAt);

void LookAt::OnStart() {
  if (player) return;
  // The nearest tagged ancestor wins over a scene-wide search, so the camera picks its own rig.
  for (SceneObject* o = gameObject().parentObject(); o; o = o->parentObject())
    if (o->CompareTag("Player")) {
      player = o;
      return;
    }
  player = FindWithTag("Player");
}

void LookAt::OnUpdate() {
  if (block || !target || !cam) return;
  const Vec3 to = target->position() - gameObject().position();
  // With the target at this position there is no direction to look in.
  if (glm::length(to) < 1e-6f) return;
  const Quat wanted = LookRotation(to);
  cam->SetRotation(Slerp(cam->rotation(), wanted, Time::deltaTime() * speed));
  // Without this, the next look step would turn the view back to MouseLook's older targets.
  if (auto* fpc = player ? player->GetComponent<FirstPersonController>() : nullptr)
    fpc->m_MouseLook.Reset(cam->rotation());
}

Routine LookAt::SetBlock(float sec, bool val) {
  co_await Wait(sec);
  block = val;
}

}  // namespace zarn
