#include "saucers/AbductionLift.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

Routine AbductionLift::AbductPlayer(float) {
  NotBuilt(*this, "AbductPlayer");
  co_return;
}
Routine AbductionLift::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}
Routine AbductionLift::DisableControllerPlayer(float, bool) {
  NotBuilt(*this, "DisableControllerPlayer");
  co_return;
}
Routine AbductionLift::DelaySoundAmbient(float) {
  NotBuilt(*this, "DelaySoundAmbient");
  co_return;
}
Routine AbductionLift::SpawnSpaceShip(float) {
  NotBuilt(*this, "SpawnSpaceShip");
  co_return;
}
Routine AbductionLift::TeleportPlayer(float) {
  NotBuilt(*this, "TeleportPlayer");
  co_return;
}
Routine AbductionLift::DestroyZarn(float) {
  NotBuilt(*this, "DestroyZarn");
  co_return;
}

}  // namespace zarn
