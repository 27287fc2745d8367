/*
 * Passes forces, moves and sleep requests on to the current PhysicsWorld, and drops them when
 * there is none. OnEnable adds the body to that world and OnDisable removes it, while the pose is
 * read from the game object.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

namespace zarn {

ZARN_REGISTER(Rigidbody);

namespace {
PhysicsWorld* World() {
  return PhysicsWorld::tryCurrent();
}
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (auto* w = World()) w->AddForce(*this, force, nullptr, mode);
}
void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (auto* w = World()) w->AddForce(*this, force, &position, mode);
}
// Turns the force from the object's axes to the world's; scale plays no part.
void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(gameObject().rotation() * force, mode);
}
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (auto* w = World()) w->AddTorque(*this, torque, mode);
}
// The null rotation marks the half of the pose that is not asked for.
void Rigidbody::MovePosition(const Vec3& p) {
  if (auto* w = World()) w->MoveBody(*this, &p, nullptr);
}
void Rigidbody::MoveRotation(const Quat& q) {
  if (auto* w = World()) w->MoveBody(*this, nullptr, &q);
}
void Rigidbody::WakeUp() {
  if (auto* w = World()) w->SetSleeping(*this, false);
}
void Rigidbody::Sleep() {
  if (auto* w = World()) w->SetSleeping(*this, true);
}
// Without a world the answer is false, not an error.
bool Rigidbody::IsSleeping() const {
  auto* w = World();
  return w && w->IsSleeping(*this);
}
Vec3 Rigidbody::position() const {
  return gameObject().position();
}
Quat Rigidbody::rotation() const {
  return gameObject().rotation();
}

void Rigidbody::OnEnable() {
  if (auto* w = World()) w->AddBody(*this);
}
void Rigidbody::OnDisable() {
  if (auto* w = World()) w->RemoveBody(*this);
}

}  // namespace zarn
