#include "saucers/BattleSaucer.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

Routine BattleSaucer::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}
Routine BattleSaucer::DestroyZarn(float) {
  NotBuilt(*this, "DestroyZarn");
  co_return;
}

}  // namespace zarn
