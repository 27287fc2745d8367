/*
 * OnUpdate polls the trigger, Fire aims and launches, and DelayShot makes the launcher ready
 * again. The block flag joins them: Fire sets it before anything else, so a held button launches
 * once per reload. The sound and the reload run even when no missile was created.
 */
#include "weapons/Rocket_Launcher.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"
#include "weapons/Missil.h"

namespace zarn {

ZARN_REGISTER(Rocket_Launcher);

namespace {
constexpr double kReloadTime = 3;
}  // namespace

void Rocket_Launcher::OnStart() {
  au = Ref<AudioSource>(GetComponent<AudioSource>());
  // A player set in the scene wins, then a Player found up the parents, then the tag.
  if (!player)
    if (auto* p = gameObject().GetComponentInParent<Player>()) player = p->objectRef();
  if (!player) player = FindWithTag("Player");
}

void Rocket_Launcher::OnUpdate() {
  if (block) return;
  const Player* p = player ? player->GetComponent<Player>() : nullptr;
  if (!p || !p->alive) return;
  if (Input::GetMouseButton(0) || Input::GetAxisRaw("Right Trigger") == 1.0f) Fire();
}

void Rocket_Launcher::Fire() {
  block = true;
  RaycastHit hit;
  if (camera &&
      Physics::Raycast(camera->position(), camera->forward(), &hit, Physics::kInfinity, hitLayer))
    target = hit.gameObject;
  if (missil && posSpawn) {
    ms = Instantiate(missil, posSpawn->position(), posSpawn->rotation());
    if (ms) {
      ms->SetName("Misil");
      if (auto* m = ms->GetComponent<Missil>()) m->RocketTarget = target;
    }
  }
  if (au) au->Play();
  StartRoutine(DelayShot());
}

Routine Rocket_Launcher::DelayShot() {
  co_await Wait(kReloadTime);
  block = false;
}

}  // namespace zarn
