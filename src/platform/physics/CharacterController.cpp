/*
 * Describes the mover as an upright capsule and hands its moves to the current physics world,
 * which writes back the flags that isGrounded() reads.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

ZARN_REGISTER(CharacterController);

Rigidbody* ControllerColliderHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  s.center = center;
  return s;
}

int CharacterController::Move(const Vec3& motion) {
  PhysicsWorld* w = PhysicsWorld::tryCurrent();
  if (!w || !isActiveAndEnabled()) return CollisionFlags::None;
  return w->MoveController(*this, motion);
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = Time::deltaTime();
  // Uses the previous move's flags; speed.y is ignored.
  fallSpeed_ = isGrounded() ? 0.f : fallSpeed_ + 9.81f * dt;
  // The extra 0.1 keeps a resting mover pressing down; with no downward motion the floor would not
  // be probed and grounding would be lost.
  Move(Vec3(speed.x * dt, -(fallSpeed_ + 0.1f) * dt, speed.z * dt));
  return isGrounded();
}

}  // namespace zarn
