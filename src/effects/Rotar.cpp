/*
 * Adds the same angles on each update: with zAngle 2, sixty updates turn it 120 degrees.
 */
#include "effects/Rotar.h"

namespace zarn {

ZARN_REGISTER(Rotar);

void Rotar::OnUpdate() {
  gameObject().Rotate({xAngle, yAngle, zAngle});
}

}  // namespace zarn
