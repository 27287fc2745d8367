#include "weapons/Rocket_Launcher.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Rocket_Launcher);

Routine Rocket_Launcher::DelayShot() {
  NotBuilt(*this, "DelayShot");
  co_return;
}

}  // namespace zarn
