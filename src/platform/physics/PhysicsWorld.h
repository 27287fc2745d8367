#pragma once
// The physics service: keeps one back-end object per enabled collider and
// body, syncs moved transforms in before every fixed step, steps the
// simulation, writes body poses back and delivers trigger and collision
// callbacks to both objects. Components and Physics:: talk to it; game code
// does not need to.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace zarn {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld final : public EngineService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  [[nodiscard]] static PhysicsWorld* tryCurrent();

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // Re-reads whether the colliders of `o` and its children move (after a
  // mover was added to or removed from the object).
  void RefreshObject(SceneObject& o);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddForce(Rigidbody& rb, const Vec3& force, const Vec3* at, ForceMode mode);
  void AddTorque(Rigidbody& rb, const Vec3& torque, ForceMode mode);
  void MoveBody(Rigidbody& rb, const Vec3* position, const Quat* rotation);
  void SetSleeping(Rigidbody& rb, bool sleep);
  [[nodiscard]] bool IsSleeping(const Rigidbody& rb) const;
  int MoveController(CharacterController& cc, const Vec3& motion);
  [[nodiscard]] Vec3 ClosestPoint(const Collider& c, const Vec3& p);

  bool Raycast(const Vec3& origin, const Vec3& dir, RaycastHit* hit, float maxDistance,
               std::uint32_t mask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                     std::uint32_t mask, QueryTriggerInteraction triggers);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& dir, RaycastHit* hit,
                  float maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t mask,
                                       QueryTriggerInteraction triggers);
  void SyncTransforms();
  [[nodiscard]] Vec3 gravity() const;
  void SetGravity(const Vec3& g);

  // Counts for benchmarks and diagnostics.
  struct Stats {
    int colliders = 0;
    int bodies = 0;
    int triggerPairs = 0;
    int contactPairs = 0;
  };
  [[nodiscard]] Stats stats() const;

  void OnFrameStart() override;
  void OnFixedStep(float dt) override;
  void OnSceneUnloading(Scene& scene) override;

  // Back-end state; only this folder's sources see its definition.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarn
