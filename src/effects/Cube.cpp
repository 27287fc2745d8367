#include "effects/Cube.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Cube);

Routine Cube::SetPlayerPosition(float) {
  NotBuilt(*this, "SetPlayerPosition");
  co_return;
}

}  // namespace zarn
