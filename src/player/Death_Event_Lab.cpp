#include "player/Death_Event_Lab.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Death_Event_Lab);

void Death_Event_Lab::Death_Events() {
  ++deathCalls;
  NotBuilt(*this, "Death_Events");
}

void Death_Event_Lab::ResetRotation() {
  NotBuilt(*this, "ResetRotation");
}

void Death_Event_Lab::CheckDeathCount() {
  NotBuilt(*this, "CheckDeathCount");
}

void Death_Event_Lab::CheckEvents() {
  NotBuilt(*this, "CheckEvents");
}

void Death_Event_Lab::RestoreUI(bool) {
  NotBuilt(*this, "RestoreUI");
}

void Death_Event_Lab::ResetJoystick() {
  NotBuilt(*this, "ResetJoystick");
}

Routine Death_Event_Lab::RestorePlayer(float, int) {
  NotBuilt(*this, "RestorePlayer");
  co_return;
}

Routine Death_Event_Lab::SetPlayerPosition(float, int) {
  NotBuilt(*this, "SetPlayerPosition");
  co_return;
}

Routine Death_Event_Lab::ShowAD(float) {
  NotBuilt(*this, "ShowAD");
  co_return;
}

Routine Death_Event_Lab::SpawnEnemy(float) {
  NotBuilt(*this, "SpawnEnemy");
  co_return;
}

}  // namespace zarn
