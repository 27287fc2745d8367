#pragma once
// A capsule along one local axis; height includes both caps.
#include "platform/physics/Collider.h"

namespace zarn {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 x, 1 y, 2 z

  static void describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace zarn
