#include "saucers/Abduction.h"

namespace zarn {

ZARN_REGISTER(Abduction);

}  // namespace zarn
