#include "player/Death_Event_Lab.h"

#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Death_Event_Lab);

void Death_Event_Lab::OnStart() {
  gm = FindWithTag("GM");
  if (!positions.empty()) respawnPos = positions[0];
}

void Death_Event_Lab::Death_Events() {
  ++deathCalls;
  Debug::Log("Death_Event_Lab.Death_Events asked: the laboratory death sequence is not built yet");
}

void Death_Event_Lab::SetRespawnPosition(int i) {
  respawnPos = at(positions, i, "positions");
}

void Death_Event_Lab::TeleportPlayer(int i) {
  TeleportTo(positions, i, player ? player : FindWithTag("Player"));
}

}  // namespace zarn
