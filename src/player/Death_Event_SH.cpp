#include "player/Death_Event_SH.h"

#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Death_Event_SH);

void Death_Event_SH::OnStart() {
  gm = FindWithTag("GM");
}

void Death_Event_SH::Death_Events() {
  ++deathCalls;
  Debug::Log("Death_Event_SH.Death_Events asked: the house death sequence is not built yet");
}

void Death_Event_SH::SetRespawnPosition(int i) {
  respawnPos = at(positions, i, "positions");
}

void Death_Event_SH::TeleportPlayer(int i) {
  TeleportTo(positions, i, player ? player : FindWithTag("Player"));
}

void Death_Event_SH::SaveSceneManager() {
  sm = FindWithTag("SME");
  player = FindWithTag("Player");
}

}  // namespace zarn
