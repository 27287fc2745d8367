/*
 * Logs the other object's name on contact, skipping collisions that carry none.
 */
#include "weapons/Cubo.h"

#include "platform/physics/PhysicsTypes.h"

namespace zarn {

ZARN_REGISTER(Cubo);

void Cubo::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject) Debug::Log(collision.gameObject->name());
}

}  // namespace zarn
