#include "platform/render/Light.h"

namespace zarn {

ZARN_REGISTER(Light);

}  // namespace zarn
