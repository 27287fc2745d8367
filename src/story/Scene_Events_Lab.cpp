#include "story/Scene_Events_Lab.h"

namespace zarn {

ZARN_REGISTER(Scene_Events_Lab);

}  // namespace zarn
