#include "story/Larva_Ev.h"

namespace zarn {

ZARN_REGISTER(Larva_Ev);

}  // namespace zarn
