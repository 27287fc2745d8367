#include "saucers/BattleSaucer.h"

namespace zarn {

namespace {

// The player is fired upon inside this distance.
constexpr float kRange = 100;
// A firing cycle (the charge at once, the shot 2.5 s in) and the next at 5 s.
constexpr float kCycle = 5;

}  // namespace

// Hovering, it fires every 5 s at a living player within range; it never
// turns: the muzzle and the shot's own flight aim. Once destroyed it slides
// away along the world's right and is removed 3 s later.
void BattleSaucer::OnUpdate() {
  if (idle) {
    if (!player || shooting || !PlayerAlive()) return;
    if (DistanceToPlayer() >= kRange) return;
    BeginFiringCycle(BackToIdle(kCycle));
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
