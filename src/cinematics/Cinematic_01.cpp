#include "cinematics/Cinematic_01.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Cinematic_01);

void Cinematic_01::SetCameras(int) {
  NotBuilt(*this, "SetCameras");
}

Routine Cinematic_01::EndCinematic(float) {
  NotBuilt(*this, "EndCinematic");
  co_return;
}
Routine Cinematic_01::DestroyCinematic(int) {
  NotBuilt(*this, "DestroyCinematic");
  co_return;
}

}  // namespace zarn
