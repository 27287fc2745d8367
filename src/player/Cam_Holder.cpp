/*
 * Switches animator flags by index, and runs a one-time sequence once the beam's ray hits the
 * awaited object. The hit starts two routines side by side, one for the player's movement and one
 * for the director's objects and lights; the second ends by starting a third.
 */
#include "player/Cam_Holder.h"

#include "menus/MenuTools.h"
#include "platform/physics/Physics.h"
#include "player/FirstPersonController.h"

namespace zarn {

ZARN_REGISTER(Cam_Holder);

void Cam_Holder::OnStart() {
  if (!a) a = Ref<Animator>(GetComponent<Animator>());
  player = FindWithTag("Player");
}

void Cam_Holder::OnUpdate() {
  if (!look || !beam) return;
  RaycastHit hit;
  if (!Physics::Raycast(beam->position(), beam->forward(), &hit)) return;
  if (!hit.gameObject || hit.gameObject->name() != "Target_00") return;
  // Cleared before the routines start, or the next frame's hit would start them again.
  look = false;
  StartRoutine(ATCPlayerMove(10, 3, 8));
  // Both routines wait 10 seconds. The director's ATClp(false) comes then, and ATClp(true) about 3
  // seconds later.
  StartRoutine(DestroyAliens(10));
  gm = FindWithTag("GM");
}

void Cam_Holder::SetTarget(ObjectRef tg) {
  target = tg;
  mc = FindWithTag("MainCamera");
}

void Cam_Holder::PlayAnimation(int animation) {
  if (!a) return;
  // Clears every flag first, so that the previous animation's flag does not stay set beside the
  // new one.
  for (const std::string& name : animations) a->SetBool(name, false);
  a->SetBool(at(animations, animation, "animations"), true);
}

Routine Cam_Holder::ATCPlayerMove(float sec, float w, float r) {
  co_await Wait(sec);
  if (!player) player = FindWithTag("Player");
  if (auto* fpc = player ? player->GetComponent<FirstPersonController>() : nullptr)
    fpc->StopMovement(w, r);
}

Routine Cam_Holder::DestroyAliens(float sec) {
  co_await Wait(sec);
  se = FindWithTag<Scene_Events>("SME");
  Scene_Events* director = se.get();
  if (!director) co_return;
  // Index 3 needs at least four entries; a shorter list is left alone.
  if (director->evs.size() > 3) director->evs[3] = true;
  director->ATClp(false);
  for (int i : {1, 2}) Destroy(menu::Entry(director->tempObjs, i));
  director->DisableLightp(false);
  StartRoutine(ATCFlashLight(3));
}

Routine Cam_Holder::ATCFlashLight(float sec) {
  co_await Wait(sec);
  // Looked up again because the director may have gone during the wait.
  if (auto* director = FindWithTag<Scene_Events>("SME")) director->ATClp(true);
}

}  // namespace zarn
