#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Death_Event);

void TeleportTo(const std::vector<ObjectRef>& positions, int i, ObjectRef player) {
  ObjectRef point = at(positions, i, "positions");
  if (!point || !player) return;
  player->SetPosition(point->position());
  player->SetRotation(point->rotation());
}

void Death_Event::Death_Events() {
  ++deathCalls;
  Debug::Log("Death_Event.Death_Events asked: the island death sequence is not built yet");
}

void Death_Event::SetRespawnPosition(int i) {
  respawnPos = at(positions, i, "positions");
}

void Death_Event::TeleportPlayer(int i) {
  TeleportTo(positions, i, player);
}

void Death_Event::SetPlayer(ObjectRef pl) {
  player = pl;
}

void Death_Event::SaveSceneManager() {
  sm = FindWithTag("SME");
  player = FindWithTag("Player");
}

}  // namespace zarn
