#include "enemies/Pyrel_PhysicsMotion.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Pyrel_PhysicsMotion);

void Pyrel_PhysicsMotion::KillPlayer() {
  NotBuilt(*this, "KillPlayer");
}

}  // namespace zarn
