#include "weapons/WeaponScript.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(WeaponScript);

void WeaponScript::Shoot() {
  NotBuilt(*this, "Shoot");
}

}  // namespace zarn
