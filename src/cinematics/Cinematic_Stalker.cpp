#include "cinematics/Cinematic_Stalker.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Cinematic_Stalker);

void Cinematic_Stalker::SetCameras(int) {
  NotBuilt(*this, "SetCameras");
}

Routine Cinematic_Stalker::EndCinematic(float) {
  NotBuilt(*this, "EndCinematic");
  co_return;
}
Routine Cinematic_Stalker::DestroyCinematic(int) {
  NotBuilt(*this, "DestroyCinematic");
  co_return;
}

}  // namespace zarn
