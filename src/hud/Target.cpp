/*
 * Turns its object on every update towards the player that PlayerManager held at start.
 */
#include "hud/Target.h"

#include "state/PlayerManager.h"

namespace zarn {

ZARN_REGISTER(Target);

void Target::OnStart() {
  if (PlayerManager::instance) player = PlayerManager::instance->player;
}

void Target::OnUpdate() {
  if (!player) return;
  gameObject().LookAt(player->position());
}

}  // namespace zarn
