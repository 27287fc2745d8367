#include "story/SEM2.h"

namespace zarn {

ZARN_REGISTER(SEM2);

}  // namespace zarn
