/*
 * Hands each call to the shared death timeline and adds no steps of its own.
 */
#include "player/Death_Event_SH.h"

namespace zarn {

ZARN_REGISTER(Death_Event_SH);

void Death_Event_SH::Death_Events() {
  Die();
}

void Death_Event_SH::SaveSceneManager() {
  TakeSceneObjects(se);
}

Routine Death_Event_SH::RestorePlayer(float sec, int i) {
  return Recover(sec, i);
}

Routine Death_Event_SH::SetPlayerPosition(float sec, int i) {
  return Respawn(sec, i);
}

}  // namespace zarn
