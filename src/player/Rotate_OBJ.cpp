#include "player/Rotate_OBJ.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Rotate_OBJ);

void Rotate_OBJ::Interact() {
  NotBuilt(*this, "Interact");
}

void Rotate_OBJ::ResetRotation() {
  NotBuilt(*this, "ResetRotation");
}

}  // namespace zarn
