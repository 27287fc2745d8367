#include "player/Interactive_Objects.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Interactive_Objects);

void Interactive_Objects::TakeImpact() {
  NotBuilt(*this, "TakeImpact");
}

Routine Interactive_Objects::DisableCllider(float) {
  NotBuilt(*this, "DisableCllider");
  co_return;
}

}  // namespace zarn
