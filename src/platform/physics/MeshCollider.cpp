/*
 * Describes the mesh for shape building by pointing at the collider's own lists, so nothing is
 * copied.
 */
#include "platform/physics/MeshCollider.h"

namespace zarn {

ZARN_REGISTER(MeshCollider);

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Mesh;
  s.center = center;
  s.vertices = &vertices;
  s.triangles = &triangles;
  s.meshSize = vertices.size() * 7919 + triangles.size();
  return s;
}

}  // namespace zarn
