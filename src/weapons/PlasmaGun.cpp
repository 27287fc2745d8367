#include "weapons/PlasmaGun.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(PlasmaGun);

void PlasmaGun::Shoot() {
  NotBuilt(*this, "Shoot");
}

}  // namespace zarn
