#include "weapons/Pyrel_PhysicsMotion_PlasmaGun.h"

namespace zarn {

ZARN_REGISTER(Pyrel_PhysicsMotion_PlasmaGun);

}  // namespace zarn
