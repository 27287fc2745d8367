#include "enemies/Patrol_Point.h"

namespace zarn {

ZARN_REGISTER(Patrol_Point);

}  // namespace zarn
