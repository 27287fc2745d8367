#pragma once
// The graybox shapes, built once on the CPU: unit box and sphere (diameter
// 1), a 1 x 1 plane facing up, and a capsule and cylinder of radius 0.5 and
// height 2 standing on the y axis, all centred on the origin, so that an
// object's scale gives the drawn size as the colliders of the same shape do.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace zarn::window {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise from outside
};

[[nodiscard]] MeshData MakeBox();
[[nodiscard]] MeshData MakePlane();
[[nodiscard]] MeshData MakeSphere(int slices = 24, int stacks = 16);
// A capsule of `height` end to end (caps included) along y.
[[nodiscard]] MeshData MakeCapsule(float radius = 0.5f, float height = 2, int slices = 24,
                                   int capStacks = 8);
[[nodiscard]] MeshData MakeCylinder(int slices = 24);
[[nodiscard]] MeshData MakeShape(PrimitiveShape shape);

}  // namespace zarn::window
