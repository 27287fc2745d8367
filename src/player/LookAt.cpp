#include "player/LookAt.h"

namespace zarn {

ZARN_REGISTER(LookAt);

}  // namespace zarn
