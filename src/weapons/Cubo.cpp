#include "weapons/Cubo.h"

namespace zarn {

ZARN_REGISTER(Cubo);

}  // namespace zarn
