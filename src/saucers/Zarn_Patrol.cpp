#include "saucers/Zarn_Patrol.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol);

Routine Zarn_Patrol::Spawning(float) {
  NotBuilt(*this, "Spawning");
  co_return;
}
Routine Zarn_Patrol::InvokeTemplate(int, int, float) {
  NotBuilt(*this, "InvokeTemplate");
  co_return;
}
Routine Zarn_Patrol::AtcRedLight(float, bool) {
  NotBuilt(*this, "AtcRedLight");
  co_return;
}
Routine Zarn_Patrol::GoBack(float) {
  NotBuilt(*this, "GoBack");
  co_return;
}
Routine Zarn_Patrol::DestroyZarn(float) {
  NotBuilt(*this, "DestroyZarn");
  co_return;
}

}  // namespace zarn
