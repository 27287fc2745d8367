/*
 * Scaling by frame time keeps the turn steady: 0.02 s at speed 75 gives 1.5 degrees.
 */
#include "effects/Fan_Rotation.h"

namespace zarn {

ZARN_REGISTER(Fan_Rotation);

void Fan_Rotation::OnUpdate() {
  gameObject().Rotate({0, 0, speed * Time::deltaTime()});
}

}  // namespace zarn
