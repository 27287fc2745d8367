#include "cinematics/Cinematic_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Cinematic_00);

void Cinematic_00::SetCameras(int) {
  NotBuilt(*this, "SetCameras");
}

Routine Cinematic_00::EndCinematic(float) {
  NotBuilt(*this, "EndCinematic");
  co_return;
}
Routine Cinematic_00::DestroyCinematic(int) {
  NotBuilt(*this, "DestroyCinematic");
  co_return;
}

}  // namespace zarn
