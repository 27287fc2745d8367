#include "cinematics/CamTargetCinematic.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(CamTargetCinematic);

void CamTargetCinematic::PlayMusic(float, float, int) {
  NotBuilt(*this, "PlayMusic");
}
void CamTargetCinematic::CutScene() {
  NotBuilt(*this, "CutScene");
}

Routine CamTargetCinematic::Fade1(float, bool, float) {
  NotBuilt(*this, "Fade1");
  co_return;
}
Routine CamTargetCinematic::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}
Routine CamTargetCinematic::FinalFades(float) {
  NotBuilt(*this, "FinalFades");
  co_return;
}
Routine CamTargetCinematic::SetBlock(float, bool) {
  NotBuilt(*this, "SetBlock");
  co_return;
}
Routine CamTargetCinematic::SetTarget(float, int) {
  NotBuilt(*this, "SetTarget");
  co_return;
}
Routine CamTargetCinematic::DestroyVidePlayer(float) {
  NotBuilt(*this, "DestroyVidePlayer");
  co_return;
}
Routine CamTargetCinematic::OpenDoor(float) {
  NotBuilt(*this, "OpenDoor");
  co_return;
}
Routine CamTargetCinematic::EndCinematicShip(float) {
  NotBuilt(*this, "EndCinematicShip");
  co_return;
}
Routine CamTargetCinematic::DestroyShip(float) {
  NotBuilt(*this, "DestroyShip");
  co_return;
}
Routine CamTargetCinematic::ATCCut(float) {
  NotBuilt(*this, "ATCCut");
  co_return;
}
Routine CamTargetCinematic::SetATCCut(float, bool) {
  NotBuilt(*this, "SetATCCut");
  co_return;
}

}  // namespace zarn
