#include "saucers/Zarn_Patrol_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol_00);

void Zarn_Patrol_00::CheckHP(int) {
  NotBuilt(*this, "CheckHP");
}

}  // namespace zarn
