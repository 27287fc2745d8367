#include "story/SEM2.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(SEM2);

void HouseDirector::FirstEvent() {
  NotBuilt(*this, "FirstEvent");
}

void HouseDirector::SetLampsCeiling(int) {
  NotBuilt(*this, "SetLampsCeiling");
}

void HouseDirector::SetRespawnPosition(int) {
  NotBuilt(*this, "SetRespawnPosition");
}

void HouseDirector::SetPlayerPosition() {
  NotBuilt(*this, "SetPlayerPosition");
}

void HouseDirector::SpawnAliensPark() {
  NotBuilt(*this, "SpawnAliensPark");
}

}  // namespace zarn
