/*
 * Describes the collider as a sphere shape, copying radius and center unscaled.
 */
#include "platform/physics/SphereCollider.h"

namespace zarn {

ZARN_REGISTER(SphereCollider);

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

}  // namespace zarn
