#include "story/Fire_ATC.h"

namespace zarn {

ZARN_REGISTER(Fire_ATC);

}  // namespace zarn
