#include "story/Tr_Events.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Tr_Events);

void Tr_Events::ResetJoystick() {
  NotBuilt(*this, "ResetJoystick");
}

void Tr_Events::DestroyAlEnemies() {
  NotBuilt(*this, "DestroyAlEnemies");
}

void Tr_Events::RestoreUI(bool) {
  NotBuilt(*this, "RestoreUI");
}

Routine Tr_Events::ATCPlayer(float, bool) {
  NotBuilt(*this, "ATCPlayer");
  co_return;
}

Routine Tr_Events::ATCMenu(float, bool) {
  NotBuilt(*this, "ATCMenu");
  co_return;
}

Routine Tr_Events::ATCControls(float, bool) {
  NotBuilt(*this, "ATCControls");
  co_return;
}

Routine Tr_Events::SetUIElement(float, int, bool) {
  NotBuilt(*this, "SetUIElement");
  co_return;
}

Routine Tr_Events::ControlBack(float) {
  NotBuilt(*this, "ControlBack");
  co_return;
}

Routine Tr_Events::DelayCustomMovement(float, float, float) {
  NotBuilt(*this, "DelayCustomMovement");
  co_return;
}

Routine Tr_Events::DelayMovement(float) {
  NotBuilt(*this, "DelayMovement");
  co_return;
}

Routine Tr_Events::StopLookAT(float) {
  NotBuilt(*this, "StopLookAT");
  co_return;
}

Routine Tr_Events::ChangeTargetLookPlayer(float, int) {
  NotBuilt(*this, "ChangeTargetLookPlayer");
  co_return;
}

Routine Tr_Events::DisablePlayer(float, bool) {
  NotBuilt(*this, "DisablePlayer");
  co_return;
}

Routine Tr_Events::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

Routine Tr_Events::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}

Routine Tr_Events::LockUnlockDoor(float, bool) {
  NotBuilt(*this, "LockUnlockDoor");
  co_return;
}

Routine Tr_Events::SetNoSpawn(float, bool) {
  NotBuilt(*this, "SetNoSpawn");
  co_return;
}

Routine Tr_Events::DelayNoSpawn(float, bool) {
  NotBuilt(*this, "DelayNoSpawn");
  co_return;
}

Routine Tr_Events::DelayEvsPlus(float) {
  NotBuilt(*this, "DelayEvsPlus");
  co_return;
}

Routine Tr_Events::DelayPortal(float) {
  NotBuilt(*this, "DelayPortal");
  co_return;
}

Routine Tr_Events::DelayAlarm(float) {
  NotBuilt(*this, "DelayAlarm");
  co_return;
}

Routine Tr_Events::DestroyObject(int, float) {
  NotBuilt(*this, "DestroyObject");
  co_return;
}

Routine Tr_Events::DestroyKidAlien(float) {
  NotBuilt(*this, "DestroyKidAlien");
  co_return;
}

Routine Tr_Events::DestroyAlienJS() {
  NotBuilt(*this, "DestroyAlienJS");
  co_return;
}

Routine Tr_Events::DestroyWindowLight() {
  NotBuilt(*this, "DestroyWindowLight");
  co_return;
}

Routine Tr_Events::CabineEvent00() {
  NotBuilt(*this, "CabineEvent00");
  co_return;
}

Routine Tr_Events::DestroyAliens(float) {
  NotBuilt(*this, "DestroyAliens");
  co_return;
}

Routine Tr_Events::DestroyRandomElements(float) {
  NotBuilt(*this, "DestroyRandomElements");
  co_return;
}

Routine Tr_Events::DestroyAliensVigilants(float) {
  NotBuilt(*this, "DestroyAliensVigilants");
  co_return;
}

Routine Tr_Events::DestroyPerAlien(float, ObjectRef) {
  NotBuilt(*this, "DestroyPerAlien");
  co_return;
}

}  // namespace zarn
