#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Death_Event);

void Death_Event::SetRespawnPosition(int i) {
  respawnPos = at(positions, i, "positions");
}

void Death_Event::TeleportPlayer(int i) {
  ObjectRef point = at(positions, i, "positions");
  if (!point || !player) return;
  player->SetPosition(point->position());
  player->SetRotation(point->rotation());
}

void Death_Event::SetPlayer(ObjectRef pl) {
  player = pl;
}

}  // namespace zarn
