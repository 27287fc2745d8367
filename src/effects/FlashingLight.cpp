#include "effects/FlashingLight.h"

namespace zarn {

ZARN_REGISTER(FlashingLight);

}  // namespace zarn
