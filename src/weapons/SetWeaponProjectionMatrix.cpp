#include "weapons/SetWeaponProjectionMatrix.h"

namespace zarn {

ZARN_REGISTER(SetWeaponProjectionMatrix);

}  // namespace zarn
