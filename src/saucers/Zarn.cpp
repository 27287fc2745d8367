#include "saucers/Zarn.h"

namespace zarn {

ZARN_REGISTER(Zarn);

}  // namespace zarn
