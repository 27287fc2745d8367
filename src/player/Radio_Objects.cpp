#include "player/Radio_Objects.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Radio_Objects);

void Radio_Objects::PlaySound(int) {
  NotBuilt(*this, "PlaySound");
}

}  // namespace zarn
