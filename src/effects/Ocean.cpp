#include "effects/Ocean.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Ocean);

Routine Ocean::Drowning(float) {
  NotBuilt(*this, "Drowning");
  co_return;
}

}  // namespace zarn
