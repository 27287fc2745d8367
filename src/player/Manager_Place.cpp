#include "player/Manager_Place.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Manager_Place);

Routine HandlePanel::ResetAnimation(int, float) {
  NotBuilt(*this, "ResetAnimation");
  co_return;
}

Routine HandlePanel::DelaySound(float, int) {
  NotBuilt(*this, "DelaySound");
  co_return;
}

void Manager_Place::ATCPanel(int) {
  NotBuilt(*this, "ATCPanel");
}

}  // namespace zarn
