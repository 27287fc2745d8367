#include "story/Events_SS2.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Events_SS2);

Routine Events_SS2::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

}  // namespace zarn
