#include "weapons/Missil.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Missil);

Routine Missil::AutoDestroyObject() {
  NotBuilt(*this, "AutoDestroyObject");
  co_return;
}

}  // namespace zarn
