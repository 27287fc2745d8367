#include "saucers/Zarn_Patrol_02.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol_02);

void Zarn_Patrol_02::CheckHP(int) {
  NotBuilt(*this, "CheckHP");
}

}  // namespace zarn
