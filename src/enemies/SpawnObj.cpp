#include "enemies/SpawnObj.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(SpawnObj);

void SpawnObj::Spawn(int, int, float) {
  NotBuilt(*this, "Spawn");
}
void SpawnObj::Stalker(int, float) {
  NotBuilt(*this, "Stalker");
}
void SpawnObj::SpawnZarn(int, float) {
  NotBuilt(*this, "SpawnZarn");
}
void SpawnObj::SpawnZarnOnPlayer(int, float) {
  NotBuilt(*this, "SpawnZarnOnPlayer");
}

Routine SpawnObj::InvokeTemplate(int, int, float) {
  NotBuilt(*this, "InvokeTemplate");
  co_return;
}
Routine SpawnObj::InvokeZarn(int, Vec3, float) {
  NotBuilt(*this, "InvokeZarn");
  co_return;
}

}  // namespace zarn
