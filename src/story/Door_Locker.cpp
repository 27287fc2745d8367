#include "story/Door_Locker.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Door_Locker);

void Door_Locker::Door_Event() {
  NotBuilt(*this, "Door_Event");
}

void Door_Locker::CloseDoor() {
  NotBuilt(*this, "CloseDoor");
}

void Door_Locker::BlockFalse() {
  NotBuilt(*this, "BlockFalse");
}

}  // namespace zarn
