#include "player/Symbol.h"

namespace zarn {

ZARN_REGISTER(Symbol);

}  // namespace zarn
