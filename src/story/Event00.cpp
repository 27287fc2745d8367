#include "story/Event00.h"

namespace zarn {

ZARN_REGISTER(Event00);

}  // namespace zarn
