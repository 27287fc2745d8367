#include "story/Door_Ship.h"

namespace zarn {

ZARN_REGISTER(Door_Ship);

}  // namespace zarn
