#include "enemies/Alien_Idle_Stalk.h"

namespace zarn {

ZARN_REGISTER(Alien_Idle_Stalk);

}  // namespace zarn
