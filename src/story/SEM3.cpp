#include "story/SEM3.h"

namespace zarn {

ZARN_REGISTER(SEM3);

}  // namespace zarn
