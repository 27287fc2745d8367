#include "effects/Fan_Rotation.h"

namespace zarn {

ZARN_REGISTER(Fan_Rotation);

}  // namespace zarn
