#include "weapons/MissilAutoDestroy.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(MissilAutoDestroy);

Routine MissilAutoDestroy::AutoDestroyObject() {
  NotBuilt(*this, "AutoDestroyObject");
  co_return;
}

}  // namespace zarn
