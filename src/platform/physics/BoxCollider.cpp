/*
 * Describes the box from its live fields, leaving those of other shapes at their defaults.
 */
#include "platform/physics/BoxCollider.h"

namespace zarn {

ZARN_REGISTER(BoxCollider);

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Box;
  s.size = size;
  s.center = center;
  return s;
}

}  // namespace zarn
