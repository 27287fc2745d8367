#include "effects/Film.h"

namespace zarn {

ZARN_REGISTER(Film);

}  // namespace zarn
