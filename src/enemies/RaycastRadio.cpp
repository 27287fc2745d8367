#include "enemies/RaycastRadio.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(RaycastRadio);

void RaycastRadio::SetOnTrigger(bool) {
  NotBuilt(*this, "SetOnTrigger");
}
void RaycastRadio::FollowPlayer() {
  NotBuilt(*this, "FollowPlayer");
}

Routine RaycastRadio::SetDifficulty(float) {
  NotBuilt(*this, "SetDifficulty");
  co_return;
}
Routine RaycastRadio::BackToPatrol(float) {
  NotBuilt(*this, "BackToPatrol");
  co_return;
}
Routine RaycastRadio::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}
Routine RaycastRadio::DelaySoundSpot(float) {
  NotBuilt(*this, "DelaySoundSpot");
  co_return;
}

}  // namespace zarn
