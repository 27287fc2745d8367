#pragma once
// An axis-aligned box in the object's space: the usual graybox wall, floor
// and trigger volume.
#include "platform/physics/Collider.h"

namespace zarn {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  static void describe(Describe<BoxCollider>& d) {
    d.base<Collider>().field("size", &BoxCollider::size);
  }

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace zarn
