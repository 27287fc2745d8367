#include "weapons/Laser.h"

namespace zarn {

ZARN_REGISTER(Laser);

}  // namespace zarn
