#include "player/Death_Event.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Death_Event);

void DeathHandler::SetRespawnPosition(int i) {
  respawnPos = at(positions, i, "positions");
}

void DeathHandler::TeleportPlayer(int i) {
  ObjectRef point = at(positions, i, "positions");
  if (!point || !player) return;
  player->SetPosition(point->position());
  player->SetRotation(point->rotation());
}

void DeathHandler::SetPlayer(ObjectRef pl) {
  player = pl;
}

void DeathHandler::SetRotation(float, float, float) {
  NotBuilt(*this, "SetRotation");
}

void DeathHandler::PlayMusic(float, float, int) {
  NotBuilt(*this, "PlayMusic");
}

Routine DeathHandler::ATCHeadbob(float, bool) {
  NotBuilt(*this, "ATCHeadbob");
  co_return;
}

Routine DeathHandler::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

Routine DeathHandler::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}

Routine DeathHandler::ATCPlayer(float, bool) {
  NotBuilt(*this, "ATCPlayer");
  co_return;
}

Routine DeathHandler::DestroyRandomElements(float) {
  NotBuilt(*this, "DestroyRandomElements");
  co_return;
}

void Death_Event::Death_Events() {
  ++deathCalls;
  NotBuilt(*this, "Death_Events");
}

void Death_Event::ResetRotation() {
  NotBuilt(*this, "ResetRotation");
}

void Death_Event::SaveSceneManager() {
  sm = FindWithTag("SME");
  se = sm ? sm->GetComponent<Scene_Events>() : nullptr;
  player = FindWithTag("Player");
}

void Death_Event::CheckDeathCount() {
  NotBuilt(*this, "CheckDeathCount");
}

void Death_Event::CheckEvents() {
  NotBuilt(*this, "CheckEvents");
}

Routine Death_Event::RestorePlayer(float, int) {
  NotBuilt(*this, "RestorePlayer");
  co_return;
}

Routine Death_Event::SetPlayerPosition(float, int) {
  NotBuilt(*this, "SetPlayerPosition");
  co_return;
}

Routine Death_Event::DestroyStalkers(float) {
  NotBuilt(*this, "DestroyStalkers");
  co_return;
}

Routine Death_Event::DelaySoundAmbient(float) {
  NotBuilt(*this, "DelaySoundAmbient");
  co_return;
}

}  // namespace zarn
