#pragma once
// Static level geometry as a triangle list in the object's space. Meant for
// objects without a rigid body; a body carrying one treats it as immovable
// scenery. Triangles index into vertices, three per triangle.
#include "platform/physics/Collider.h"

namespace zarn {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  static void describe(Describe<MeshCollider>& d) {
    d.base<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
  }

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace zarn
