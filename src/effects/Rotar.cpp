#include "effects/Rotar.h"

namespace zarn {

ZARN_REGISTER(Rotar);

}  // namespace zarn
