/*
 * Describes the capsule from its live fields in local units; the object's scale is not applied
 * here.
 */
#include "platform/physics/CapsuleCollider.h"

namespace zarn {

ZARN_REGISTER(CapsuleCollider);

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  s.center = center;
  return s;
}

}  // namespace zarn
