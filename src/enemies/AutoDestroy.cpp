#include "enemies/AutoDestroy.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(AutoDestroy);

Routine AutoDestroy::AutoDestroyObject() {
  NotBuilt(*this, "AutoDestroyObject");
  co_return;
}

}  // namespace zarn
