#pragma once
// A sphere around the centre; its radius grows with the largest scale axis.
#include "platform/physics/Collider.h"

namespace zarn {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void describe(Describe<SphereCollider>& d) {
    d.base<Collider>().field("radius", &SphereCollider::radius);
  }

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace zarn
