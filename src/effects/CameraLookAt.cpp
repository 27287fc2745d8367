/*
 * Follows the target's current position; without a target the rotation is left alone.
 */
#include "effects/CameraLookAt.h"

namespace zarn {

ZARN_REGISTER(CameraLookAt);

void CameraLookAt::OnUpdate() {
  if (target) gameObject().LookAt(target->position());
}

}  // namespace zarn
