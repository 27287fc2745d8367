#include "enemies/Alien_Stalker.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Alien_Stalker);

void Alien_Stalker::SetDestinationPoint(ObjectRef) {
  NotBuilt(*this, "SetDestinationPoint");
}
void Alien_Stalker::Follow(ObjectRef) {
  NotBuilt(*this, "Follow");
}
void Alien_Stalker::BackPatrol() {
  NotBuilt(*this, "BackPatrol");
}
void Alien_Stalker::StandState() {
  NotBuilt(*this, "StandState");
}

Routine Alien_Stalker::SetDifficulty(float) {
  NotBuilt(*this, "SetDifficulty");
  co_return;
}
Routine Alien_Stalker::StartChecking(int) {
  NotBuilt(*this, "StartChecking");
  co_return;
}
Routine Alien_Stalker::StartPatrolling(int) {
  NotBuilt(*this, "StartPatrolling");
  co_return;
}
Routine Alien_Stalker::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}

}  // namespace zarn
