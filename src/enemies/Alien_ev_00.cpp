#include "enemies/Alien_ev_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Alien_ev_00);

Routine Alien_ev_00::KillPlayer() {
  NotBuilt(*this, "KillPlayer");
  co_return;
}

}  // namespace zarn
