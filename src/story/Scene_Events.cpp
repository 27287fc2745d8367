#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Scene_Events);

}  // namespace zarn
