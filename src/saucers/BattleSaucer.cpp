#include "saucers/BattleSaucer.h"

#include "player/Player.h"
#include "state/PlayerManager.h"

namespace zarn {

namespace {

// The player is fired upon inside this distance.
constexpr float kRange = 100;
// A firing cycle: the charge at once, the shot 2.5 s in, the next cycle at 5 s.
constexpr float kShot = 2.5f;
constexpr float kCycle = 5;

}  // namespace

void BattleSaucer::OnCreate() {
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  sm = FindWithTag("SME");
}

bool BattleSaucer::PlayerAlive() const {
  const auto* p = player ? player->GetComponent<Player>() : nullptr;
  return p && p->alive;
}

// Hovering, it fires every 5 s at a living player within range; it never
// turns: the muzzle and the shot's own flight aim. Once destroyed it slides
// away along the world's right and is removed 3 s later.
void BattleSaucer::OnUpdate() {
  if (idle) {
    if (!player || shooting || !PlayerAlive()) return;
    if (glm::distance(gameObject().position(), player->position()) >= kRange) return;
    shooting = true;
    StartRoutine(Invoke(0, 0));
    StartRoutine(Invoke(kShot, 1));
    StartRoutine(BackToIdle(kCycle));
  } else if (!withdrawal) {
    if (!PlayerAlive()) {
      SetState(false);
      idle = true;
    }
  } else {
    gameObject().Translate(kRight * speed * Time::deltaTime(), Space::World);
    // Every withdrawing frame starts one more; the first removes the saucer.
    StartRoutine(DestroyZarn(3));
  }
}

bool BattleSaucer::Withdraws() {
  if (hp > 0 || !alive) return false;
  SetState(false);
  alive = false;
  withdrawal = true;
  return true;
}

Routine BattleSaucer::BackToIdle(float sec) {
  co_await Wait(sec);
  shooting = false;
}

Routine BattleSaucer::DestroyZarn(float) {
  co_await Wait(3);
  Destroy(objectRef());
}

}  // namespace zarn
