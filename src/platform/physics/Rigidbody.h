#pragma once
// A simulated body for the colliders of its object. Fields are read by the
// physics world before every step and velocity is written back after it, so
// scripts set them directly; forces and moves are queued for the next step.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsTypes.h"

namespace zarn {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // radians per second
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  static void describe(Describe<Rigidbody>& d) {
    d.field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("interpolation", &Rigidbody::interpolation)
        .field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .op("WakeUp", &Rigidbody::WakeUp)
        .op("Sleep", &Rigidbody::Sleep);
  }

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddImpulse(const Vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddForceAtPosition(const Vec3& force, const Vec3& position,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose at the next step (kinematic bodies push
  // what they meet on the way).
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  void WakeUp();
  void Sleep();
  [[nodiscard]] bool IsSleeping() const;
  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int body_ = -1;  // slot in the physics world
};

}  // namespace zarn
