#include "enemies/AlienBehaviour.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

void AlienBehaviour::TakeDamage(int) {
  NotBuilt(*this, "TakeDamage");
}
void AlienBehaviour::CheckHP(int) {
  NotBuilt(*this, "CheckHP");
}
void AlienBehaviour::SetState(bool) {
  NotBuilt(*this, "SetState");
}
void AlienBehaviour::SetAnimation(int) {
  NotBuilt(*this, "SetAnimation");
}
void AlienBehaviour::FaceTarget() {
  NotBuilt(*this, "FaceTarget");
}
void AlienBehaviour::CheckTemplateID(int, ObjectRef) {
  NotBuilt(*this, "CheckTemplateID");
}
void AlienBehaviour::Land() {
  NotBuilt(*this, "Land");
}

Routine AlienBehaviour::ATCShield(float, bool) {
  NotBuilt(*this, "ATCShield");
  co_return;
}
Routine AlienBehaviour::Invoke(float, int) {
  NotBuilt(*this, "Invoke");
  co_return;
}
Routine AlienBehaviour::DestroyAlien(float) {
  NotBuilt(*this, "DestroyAlien");
  co_return;
}
Routine AlienBehaviour::Shoot(float, int) {
  NotBuilt(*this, "Shoot");
  co_return;
}

}  // namespace zarn
