#include "effects/CameraLookAt.h"

namespace zarn {

ZARN_REGISTER(CameraLookAt);

}  // namespace zarn
