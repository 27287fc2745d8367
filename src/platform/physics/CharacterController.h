#pragma once
// The player's capsule mover. Move() sweeps an upright capsule through the
// static and moving colliders at once (not at the physics step), sliding along
// walls and stepping up small ledges. Trigger volumes and rigid bodies see it
// like any collider.
#include "platform/physics/Collider.h"

namespace zarn {

class CharacterController;

// A contact found during Move(), handed to the components of the mover's
// object that implement ControllerColliderHitReceiver.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  ObjectRef gameObject;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec3 moveDirection{0, 0, 0};
  float moveLength = 0;
  [[nodiscard]] Rigidbody* rigidbody() const;
};

// Mix into a component to hear the mover's contacts:
//   class FirstPersonController : public Component, public ControllerColliderHitReceiver
class ControllerColliderHitReceiver {
 public:
  virtual ~ControllerColliderHitReceiver() = default;
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

class CharacterController : public Collider {
 public:
  float height = 2;
  float radius = 0.5f;
  float stepOffset = 0.3f;
  float slopeLimit = 45;  // degrees
  float skinWidth = 0.02f;
  float minMoveDistance = 0;

  static void describe(Describe<CharacterController>& d) {
    d.base<Collider>()
        .field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance);
  }

  // Moves by `motion` (world units, usually velocity × frame time) and
  // returns the CollisionFlags bits of what was touched. Does nothing while
  // the mover is disabled.
  int Move(const Vec3& motion);
  // Moves by speed × frame time along the ground, with gravity.
  bool SimpleMove(const Vec3& speed);

  [[nodiscard]] bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  [[nodiscard]] int collisionFlags() const { return flags_; }
  [[nodiscard]] Vec3 velocity() const { return velocity_; }

  [[nodiscard]] ColliderShape shape() const override;

 private:
  friend class PhysicsWorld;
  int flags_ = CollisionFlags::None;
  Vec3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;  // SimpleMove's own gravity
};

}  // namespace zarn
