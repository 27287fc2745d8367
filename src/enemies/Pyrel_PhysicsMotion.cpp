/*
 * Turns contact with the player into an impact effect and a single death call.
 */
#include "enemies/Pyrel_PhysicsMotion.h"

#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Pyrel_PhysicsMotion);

void Pyrel_PhysicsMotion::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  ShowImpact(collision);
  KillPlayer();
}

void Pyrel_PhysicsMotion::KillPlayer() {
  if (used) return;
  // Set before the handler runs, so a further contact shows its impact but cannot kill twice.
  used = true;
  if (auto* death = FindWithTag<Death_Event>("GM")) death->Death_Events();
}

}  // namespace zarn
