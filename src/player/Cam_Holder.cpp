#include "player/Cam_Holder.h"

#include "platform/physics/Physics.h"
#include "player/ByName.h"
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
  look = false;
  StartRoutine(ATCPlayerMove(10, 3, 8));
  StartRoutine(DestroyAliens(10));
  gm = FindWithTag("GM");
}

void Cam_Holder::SetTarget(ObjectRef tg) {
  target = tg;
  mc = FindWithTag("MainCamera");
}

void Cam_Holder::PlayAnimation(int animation) {
  if (!a) return;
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
  se = FindWithTag("SME");
  Component* director = byname::On(se.get(), "Scene_Events");
  if (!director) co_return;
  byname::SetAt(director, "evs", 3, Value(true));
  byname::Call(director, "ATClp", {Value(false)});
  for (int i : {1, 2})
    if (auto obj = byname::GetAt(director, "tempObjs", i)) Destroy(obj->AsObject());
  byname::Call(director, "DisableLightp", {Value(false)});
  StartRoutine(ATCFlashLight(3));
}

Routine Cam_Holder::ATCFlashLight(float sec) {
  co_await Wait(sec);
  byname::Call(FindWithTag("SME").get(), "Scene_Events", "ATClp", {Value(true)});
}

}  // namespace zarn
