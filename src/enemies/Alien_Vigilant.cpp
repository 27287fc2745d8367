#include "enemies/Alien_Vigilant.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Alien_Vigilant);

void Alien_Vigilant::SetDestinationPoint(ObjectRef) {
  NotBuilt(*this, "SetDestinationPoint");
}
void Alien_Vigilant::SetDestinationCheck(ObjectRef) {
  NotBuilt(*this, "SetDestinationCheck");
}
void Alien_Vigilant::SetDestinationLastPoint() {
  NotBuilt(*this, "SetDestinationLastPoint");
}
void Alien_Vigilant::Follow(ObjectRef) {
  NotBuilt(*this, "Follow");
}
void Alien_Vigilant::StopChase() {
  NotBuilt(*this, "StopChase");
}
void Alien_Vigilant::BackPatrol() {
  NotBuilt(*this, "BackPatrol");
}
void Alien_Vigilant::PlayFootStepAudio() {
  NotBuilt(*this, "PlayFootStepAudio");
}
void Alien_Vigilant::StandState() {
  NotBuilt(*this, "StandState");
}

Routine Alien_Vigilant::SetDifficulty(float) {
  NotBuilt(*this, "SetDifficulty");
  co_return;
}
Routine Alien_Vigilant::StartPatrolling(int) {
  NotBuilt(*this, "StartPatrolling");
  co_return;
}
Routine Alien_Vigilant::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}

}  // namespace zarn
