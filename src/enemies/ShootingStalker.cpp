#include "enemies/ShootingStalker.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

void ShootingStalker::CheckHP(int) {
  NotBuilt(*this, "CheckHP");
}
void ShootingStalker::StandState() {
  NotBuilt(*this, "StandState");
}

Routine ShootingStalker::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}

}  // namespace zarn
