#include "player/Objects.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Objects);

void Objects::Object_Event() {
  NotBuilt(*this, "Object_Event");
}

void Objects::SetUsed(bool) {
  NotBuilt(*this, "SetUsed");
}

void Objects::PlayAnimation(int) {
  NotBuilt(*this, "PlayAnimation");
}

void Objects::PlaySound(int) {
  NotBuilt(*this, "PlaySound");
}

void Objects::PlayMusic(float, float, int) {
  NotBuilt(*this, "PlayMusic");
}

void Objects::NewTargetMission(float, int) {
  NotBuilt(*this, "NewTargetMission");
}

void Objects::DestroyAlEnemies() {
  NotBuilt(*this, "DestroyAlEnemies");
}

void Objects::Handles() {
  NotBuilt(*this, "Handles");
}

void Objects::CheckPush() {
  NotBuilt(*this, "CheckPush");
}

void Objects::CheckPuzzleButton() {
  NotBuilt(*this, "CheckPuzzleButton");
}

void Objects::ResetButton() {
  NotBuilt(*this, "ResetButton");
}

void Objects::DisablePush() {
  NotBuilt(*this, "DisablePush");
}

void Objects::ToolEndAnim() {
  NotBuilt(*this, "ToolEndAnim");
}

void Objects::OpenGateWall() {
  NotBuilt(*this, "OpenGateWall");
}

void Objects::OpenGateWall01() {
  NotBuilt(*this, "OpenGateWall01");
}

void Objects::OpenLocker() {
  NotBuilt(*this, "OpenLocker");
}

void Objects::OpenGate() {
  NotBuilt(*this, "OpenGate");
}

void Objects::DestroyThisObject() {
  NotBuilt(*this, "DestroyThisObject");
}

Routine Objects::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}

Routine Objects::DestroyTarget(float) {
  NotBuilt(*this, "DestroyTarget");
  co_return;
}

Routine Objects::ATCPlayerMove(float, float, float) {
  NotBuilt(*this, "ATCPlayerMove");
  co_return;
}

Routine Objects::ATCFlashLight(float) {
  NotBuilt(*this, "ATCFlashLight");
  co_return;
}

Routine Objects::DelayBoxCollider(float) {
  NotBuilt(*this, "DelayBoxCollider");
  co_return;
}

Routine Objects::DelayAlien(float) {
  NotBuilt(*this, "DelayAlien");
  co_return;
}

Routine Objects::OpenPorton(float) {
  NotBuilt(*this, "OpenPorton");
  co_return;
}

}  // namespace zarn
