#include "story/Scene_Events.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Scene_Events);

void Scene_Events::EventCount() {
  NotBuilt(*this, "EventCount");
}

void Scene_Events::SetEvent(int) {
  NotBuilt(*this, "SetEvent");
}

void Scene_Events::Alien_Events(int, bool) {
  NotBuilt(*this, "Alien_Events");
}

void Scene_Events::SetEndWalk(bool) {
  NotBuilt(*this, "SetEndWalk");
}

void Scene_Events::SetMainDoor(bool) {
  NotBuilt(*this, "SetMainDoor");
}

void Scene_Events::SetLightPlayer(ObjectRef) {
  NotBuilt(*this, "SetLightPlayer");
}

void Scene_Events::ATCObject(int, bool) {
  NotBuilt(*this, "ATCObject");
}

void Scene_Events::DestroyObject(int) {
  NotBuilt(*this, "DestroyObject");
}

void Scene_Events::SetLights(int, bool) {
  NotBuilt(*this, "SetLights");
}

void Scene_Events::SetRPS(int, bool) {
  NotBuilt(*this, "SetRPS");
}

void Scene_Events::SetLamps(int, int) {
  NotBuilt(*this, "SetLamps");
}

void Scene_Events::ATCLights(bool) {
  NotBuilt(*this, "ATCLights");
}

void Scene_Events::ATCLamps(int) {
  NotBuilt(*this, "ATCLamps");
}

void Scene_Events::ATCRP(bool) {
  NotBuilt(*this, "ATCRP");
}

void Scene_Events::DisableRoofs(bool) {
  NotBuilt(*this, "DisableRoofs");
}

void Scene_Events::ATClp(bool) {
  NotBuilt(*this, "ATClp");
}

void Scene_Events::DisableLightp(bool) {
  NotBuilt(*this, "DisableLightp");
}

void Scene_Events::Spawn(int, int, float) {
  NotBuilt(*this, "Spawn");
}

void Scene_Events::ShowTargetMission(float, int) {
  NotBuilt(*this, "ShowTargetMission");
}

void Scene_Events::SetTargetMission(float, int) {
  NotBuilt(*this, "SetTargetMission");
}

void Scene_Events::SetRespawnPosition(int) {
  NotBuilt(*this, "SetRespawnPosition");
}

void Scene_Events::SetPlayerPosition() {
  NotBuilt(*this, "SetPlayerPosition");
}

void Scene_Events::OpenDoors(int) {
  NotBuilt(*this, "OpenDoors");
}

void Scene_Events::AliensCount() {
  NotBuilt(*this, "AliensCount");
}

void Scene_Events::AliensDeadCount() {
  NotBuilt(*this, "AliensDeadCount");
}

void Scene_Events::StalkersDeadEvent() {
  NotBuilt(*this, "StalkersDeadEvent");
}

void Scene_Events::AlienEvent00() {
  NotBuilt(*this, "AlienEvent00");
}

void Scene_Events::FirstZarn() {
  NotBuilt(*this, "FirstZarn");
}

void Scene_Events::SecondZarn() {
  NotBuilt(*this, "SecondZarn");
}

void Scene_Events::ThirdZarn() {
  NotBuilt(*this, "ThirdZarn");
}

void Scene_Events::EventoAntena() {
  NotBuilt(*this, "EventoAntena");
}

void Scene_Events::ZarnBosses() {
  NotBuilt(*this, "ZarnBosses");
}

void Scene_Events::BossDeadEvent() {
  NotBuilt(*this, "BossDeadEvent");
}

void Scene_Events::Door_17(bool) {
  NotBuilt(*this, "Door_17");
}

void Scene_Events::SkipPrologue() {
  NotBuilt(*this, "SkipPrologue");
}

void Scene_Events::EndCinematic00() {
  NotBuilt(*this, "EndCinematic00");
}

void Scene_Events::EndCinematic01() {
  NotBuilt(*this, "EndCinematic01");
}

void Scene_Events::EndCinematic02() {
  NotBuilt(*this, "EndCinematic02");
}

void Scene_Events::EventsAfterAbduction00() {
  NotBuilt(*this, "EventsAfterAbduction00");
}

void Scene_Events::EventsAfterAbduction01() {
  NotBuilt(*this, "EventsAfterAbduction01");
}

void Scene_Events::ShowCredits() {
  NotBuilt(*this, "ShowCredits");
}

void Scene_Events::PlaySound(int) {
  NotBuilt(*this, "PlaySound");
}

void Scene_Events::PlayMusic(float, float, int) {
  NotBuilt(*this, "PlayMusic");
}

void Scene_Events::NewTargetMission(float, int) {
  NotBuilt(*this, "NewTargetMission");
}

void Scene_Events::CheckTemplates(int) {
  NotBuilt(*this, "CheckTemplates");
}

Routine Scene_Events::InvokeTemplate(int, int, float) {
  NotBuilt(*this, "InvokeTemplate");
  co_return;
}

Routine Scene_Events::SetTarget(float) {
  NotBuilt(*this, "SetTarget");
  co_return;
}

Routine Scene_Events::LaserEvent(float, bool) {
  NotBuilt(*this, "LaserEvent");
  co_return;
}

Routine Scene_Events::DelayEndAlienEvent(float, bool) {
  NotBuilt(*this, "DelayEndAlienEvent");
  co_return;
}

Routine Scene_Events::ATCPlayer(float, bool) {
  NotBuilt(*this, "ATCPlayer");
  co_return;
}

Routine Scene_Events::ATCPlayerMove(int, float, float) {
  NotBuilt(*this, "ATCPlayerMove");
  co_return;
}

Routine Scene_Events::DelayMovement(float) {
  NotBuilt(*this, "DelayMovement");
  co_return;
}

Routine Scene_Events::DelaySkills(float, bool) {
  NotBuilt(*this, "DelaySkills");
  co_return;
}

Routine Scene_Events::DisablePlayer(float, bool) {
  NotBuilt(*this, "DisablePlayer");
  co_return;
}

Routine Scene_Events::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

Routine Scene_Events::ATCCancel(float, bool) {
  NotBuilt(*this, "ATCCancel");
  co_return;
}

Routine Scene_Events::ATCMenu(float, bool) {
  NotBuilt(*this, "ATCMenu");
  co_return;
}

Routine Scene_Events::DelayMenu(float, bool) {
  NotBuilt(*this, "DelayMenu");
  co_return;
}

Routine Scene_Events::RestoreWeapon(float) {
  NotBuilt(*this, "RestoreWeapon");
  co_return;
}

Routine Scene_Events::RestoreWeapons(float) {
  NotBuilt(*this, "RestoreWeapons");
  co_return;
}

Routine Scene_Events::DelayLockWeapon(float, bool) {
  NotBuilt(*this, "DelayLockWeapon");
  co_return;
}

Routine Scene_Events::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}

Routine Scene_Events::DelaySoundAmbient(float) {
  NotBuilt(*this, "DelaySoundAmbient");
  co_return;
}

Routine Scene_Events::DelayNewTargetMission(float, int) {
  NotBuilt(*this, "DelayNewTargetMission");
  co_return;
}

Routine Scene_Events::SetTargetLookAT(float) {
  NotBuilt(*this, "SetTargetLookAT");
  co_return;
}

Routine Scene_Events::StopLookAT(float) {
  NotBuilt(*this, "StopLookAT");
  co_return;
}

Routine Scene_Events::ATCHeadbob(float, bool) {
  NotBuilt(*this, "ATCHeadbob");
  co_return;
}

Routine Scene_Events::WakeUpAnim(float) {
  NotBuilt(*this, "WakeUpAnim");
  co_return;
}

Routine Scene_Events::DisplayCredit(float, int) {
  NotBuilt(*this, "DisplayCredit");
  co_return;
}

Routine Scene_Events::DisableCredit(float, int) {
  NotBuilt(*this, "DisableCredit");
  co_return;
}

Routine Scene_Events::RestartGame(float) {
  NotBuilt(*this, "RestartGame");
  co_return;
}

}  // namespace zarn
