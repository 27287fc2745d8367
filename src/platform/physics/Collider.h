#pragma once
// Base of every collision volume on a scene object. The shape, the trigger
// flag, the centre and the object's layer are read by the physics world at
// the next step, so scripts change them as plain fields.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsTypes.h"

namespace zarn {

class PhysicsWorld;

// What the physics world needs to know to build a shape, and to tell when it
// must be rebuilt. Sizes are local; the world applies the object's scale.
struct ColliderShape {
  enum Kind { Box, Sphere, Capsule, Mesh } kind = Box;
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  Vec3 center{0, 0, 0};
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  std::size_t meshSize = 0;  // vertices + triangles, to notice edits
  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};

  static void describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
  }

  [[nodiscard]] virtual ColliderShape shape() const = 0;
  // The body this collider moves with, if its object has one.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // The point on this collider nearest to `p` (p itself when inside), using
  // the current transform.
  [[nodiscard]] Vec3 ClosestPoint(const Vec3& p) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int proxy_ = -1;  // slot in the physics world
};

}  // namespace zarn
