#include "enemies/Alien_Patrol_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Alien_Patrol_00);

void Alien_Patrol_00::StandState() {
  NotBuilt(*this, "StandState");
}

Routine Alien_Patrol_00::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}

}  // namespace zarn
