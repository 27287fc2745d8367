/*
 * Registers Stalker_Patrol_01 as a component; its behaviour comes from ShootingStalker.
 */
#include "enemies/Stalker_Patrol_01.h"

namespace zarn {

ZARN_REGISTER(Stalker_Patrol_01);

}  // namespace zarn
