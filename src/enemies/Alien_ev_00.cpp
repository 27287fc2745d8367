#include "enemies/Alien_ev_00.h"

#include "player/Death_Event.h"
#include "player/Player.h"

namespace zarn {

ZARN_REGISTER(Alien_ev_00);

namespace {
constexpr float kVolleyRange = 10;
}  // namespace

void Alien_ev_00::OnUpdate() {
  if (!player) return;
  if (pos_pp) pos_pp->LookAt(AimPoint(*player));
  if (shoot || DistanceToPlayer() >= kVolleyRange) return;
  shoot = true;
  StartRoutine(Shoot(0, 0));
  StartRoutine(Shoot(2.5f, 1));
  StartRoutine(KillPlayer());
}

// The kill does not wait for the projectile: the volley is for show.
Routine Alien_ev_00::KillPlayer() {
  co_await Wait(3);
  if (used) co_return;
  const auto* target = FindWithTag<Player>("Player");
  if (!target || !target->alive) co_return;
  used = true;
  if (auto* death = FindWithTag<Death_Event>("GM")) death->Death_Events();
}

}  // namespace zarn
