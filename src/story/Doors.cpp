#include "story/Doors.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Doors);

void Doors::Door_Event() {
  NotBuilt(*this, "Door_Event");
}

void Doors::OpenDoor() {
  NotBuilt(*this, "OpenDoor");
}

void Doors::OpenDoorQuickly() {
  NotBuilt(*this, "OpenDoorQuickly");
}

void Doors::CloseDoors() {
  NotBuilt(*this, "CloseDoors");
}

void Doors::CloseDoorsQuicly() {
  NotBuilt(*this, "CloseDoorsQuicly");
}

void Doors::ResetAnim() {
  NotBuilt(*this, "ResetAnim");
}

void Doors::Door_17(bool) {
  NotBuilt(*this, "Door_17");
}

void Doors::LightsATC(bool) {
  NotBuilt(*this, "LightsATC");
}

void Doors::SendAlienTocheck() {
  NotBuilt(*this, "SendAlienTocheck");
}

void Doors::CheckWhoOpenDoor(bool) {
  NotBuilt(*this, "CheckWhoOpenDoor");
}

void Doors::NewTargetMission(float, int) {
  NotBuilt(*this, "NewTargetMission");
}

void Doors::PlaySound(int) {
  NotBuilt(*this, "PlaySound");
}

void Doors::PlayMusic(float, float, int) {
  NotBuilt(*this, "PlayMusic");
}

void Doors::StopMusic(float) {
  NotBuilt(*this, "StopMusic");
}

void Doors::RestoreUI(bool) {
  NotBuilt(*this, "RestoreUI");
}

void Doors::SetSceneManager() {
  NotBuilt(*this, "SetSceneManager");
}

Routine Doors::ATCLighp(bool, float) {
  NotBuilt(*this, "ATCLighp");
  co_return;
}

}  // namespace zarn
