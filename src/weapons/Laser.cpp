/*
 * Casts a ray from laser as the game runs and sets the line's point 1 to the hit distance along z,
 * or to distancia when nothing is hit.
 */
#include "weapons/Laser.h"

#include "platform/physics/Physics.h"

namespace zarn {

ZARN_REGISTER(Laser);

void Laser::OnStart() {
  line_ = Ref<LineRenderer>(GetComponent<LineRenderer>());
}

void Laser::OnUpdate() {
  if (!laser || !line_) return;
  RaycastHit hit;
  const bool blocked = Physics::Raycast(laser->position(), laser->forward(), &hit, distancia,
                                        static_cast<std::uint32_t>(layerMask));
  line_->SetPosition(1, {0, 0, blocked ? hit.distance : distancia});
}

}  // namespace zarn
