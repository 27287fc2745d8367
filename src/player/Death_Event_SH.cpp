#include "player/Death_Event_SH.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Death_Event_SH);

void Death_Event_SH::Death_Events() {
  ++deathCalls;
  NotBuilt(*this, "Death_Events");
}

void Death_Event_SH::ResetRotation() {
  NotBuilt(*this, "ResetRotation");
}

void Death_Event_SH::SaveSceneManager() {
  NotBuilt(*this, "SaveSceneManager");
}

void Death_Event_SH::CheckDeathCount() {
  NotBuilt(*this, "CheckDeathCount");
}

void Death_Event_SH::CheckEvents() {
  NotBuilt(*this, "CheckEvents");
}

Routine Death_Event_SH::RestorePlayer(float, int) {
  NotBuilt(*this, "RestorePlayer");
  co_return;
}

Routine Death_Event_SH::SetPlayerPosition(float, int) {
  NotBuilt(*this, "SetPlayerPosition");
  co_return;
}

}  // namespace zarn
