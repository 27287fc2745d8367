#include "enemies/RaycastRadio_02.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(RaycastRadio_02);

void RaycastRadio_02::FollowPlayer() {
  NotBuilt(*this, "FollowPlayer");
}

}  // namespace zarn
