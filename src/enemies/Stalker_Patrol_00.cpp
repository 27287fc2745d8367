/*
 * Registers Stalker_Patrol_00 as a component; its behaviour is inherited from ShootingStalker.
 */
#include "enemies/Stalker_Patrol_00.h"

namespace zarn {

ZARN_REGISTER(Stalker_Patrol_00);

}  // namespace zarn
