#include "effects/CameraFacing.h"

namespace zarn {

ZARN_REGISTER(CameraFacing);

}  // namespace zarn
