#include "cinematics/Female_Cinematic.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Female_Cinematic);

void Female_Cinematic::SetWalk() {
  NotBuilt(*this, "SetWalk");
}

Routine Female_Cinematic::SetWalk(float, bool) {
  NotBuilt(*this, "SetWalk(sec, val)");
  co_return;
}

}  // namespace zarn
