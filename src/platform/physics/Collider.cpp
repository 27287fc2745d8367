/*
 * Ties a collider's place in the physics world to its enabled state. With no current world,
 * enabling and disabling do nothing and ClosestPoint hands back the point it was given.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponent<Rigidbody>();
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
  PhysicsWorld* w = PhysicsWorld::tryCurrent();
  return w ? w->ClosestPoint(*this, p) : p;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::tryCurrent()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::tryCurrent()) w->RemoveCollider(*this);
}

}  // namespace zarn
