/*
 * Builds vertex and index lists for the graybox shapes. Flat faces come from Quad; round ones come
 * from Revolve, which turns a profile of rings around the y axis. Append joins parts into one mesh
 * by shifting their indices, as the cylinder does with its two Discs. Triangle order and normals
 * must both point outwards, so the order of edges, rings and rim points matters throughout.
 */
#include "platform/window/Meshes.h"

#include <cmath>
#include <numbers>

namespace zarn::window {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

void Quad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v) {
  // The order of the edges picks the side faced: u = +x and v = +y give +z, and swapping them
  // would turn the quad around.
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({origin, n});
  m.vertices.push_back({origin + u, n});
  m.vertices.push_back({origin + u + v, n});
  m.vertices.push_back({origin + v, n});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A surface of revolution around y from a profile of (radius, y, normal
// radius, normal y) rings, bottom to top.
struct Ring {
  float r, y, nr, ny;
};

MeshData Revolve(const std::vector<Ring>& rings, int slices) {
  MeshData m;
  for (const Ring& ring : rings)
    for (int s = 0; s <= slices; ++s) {
      // The last step repeats the first position at a full turn, so each ring holds slices + 1
      // vertices and no triangle has to wrap around.
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back(
          {{ring.r * c, ring.y, ring.r * sn}, {ring.nr * c, ring.ny, ring.nr * sn}});
    }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t k = 0; k + 1 < rings.size(); ++k)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
      // a and b lie on the lower ring, c and d above them. With 24 slices a row is 25, so k = 1, s
      // = 0 gives 25, 26, 50, 51. Rings listed from top to bottom would turn the triangles
      // inwards.
      const std::uint32_t a = k * row + s, b = a + 1, c = a + row, d = c + 1;
      for (std::uint32_t i : {a, c, b, b, c, d}) m.indices.push_back(i);
    }
  return m;
}

void Append(MeshData& to, const MeshData& from) {
  const auto base = static_cast<std::uint32_t>(to.vertices.size());
  to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
  for (std::uint32_t i : from.indices) to.indices.push_back(base + i);
}

// A flat disc at height y facing up (+1) or down (-1).
MeshData Disc(float y, float facing, int slices) {
  MeshData m;
  m.vertices.push_back({{0, y, 0}, {0, facing, 0}});
  for (int s = 0; s <= slices; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, facing, 0}});
  }
  for (std::uint32_t s = 1; s <= static_cast<std::uint32_t>(slices); ++s) {
    // Rim points run from +x towards +z, which is clockwise seen from above, so the upward disc
    // takes them in reverse.
    if (facing > 0)
      m.indices.insert(m.indices.end(), {0, s + 1, s});
    else
      m.indices.insert(m.indices.end(), {0, s, s + 1});
  }
  return m;
}
}  // namespace

MeshData MakeBox() {
  MeshData m;
  const float h = 0.5f;
  Quad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});   // +z
  Quad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});  // -z
  Quad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0});   // +x
  Quad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // -x
  Quad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // +y
  Quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // -y
  return m;
}

MeshData MakePlane() {
  MeshData m;
  Quad(m, {-0.5f, 0, 0.5f}, {1, 0, 0}, {0, 0, -1});
  return m;
}

MeshData MakeSphere(int slices, int stacks) {
  std::vector<Ring> rings;
  for (int k = 0; k <= stacks; ++k) {
    // Runs from -90 to 90 degrees; the first and last rings shrink to a point, so half of the
    // triangles touching them have no area.
    const float phi = kPi * static_cast<float>(k) / static_cast<float>(stacks) - kPi / 2;
    const float c = std::cos(phi), s = std::sin(phi);
    rings.push_back({0.5f * c, 0.5f * s, c, s});
  }
  return Revolve(rings, slices);
}

MeshData MakeCapsule(float radius, float height, int slices, int capStacks) {
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below two
  // radii is clamped to 0, which leaves a sphere.
  const float half = std::max(height / 2 - radius, 0.0f);
  std::vector<Ring> rings;
  for (int k = 0; k <= capStacks; ++k) {
    const float phi = kPi / 2 * static_cast<float>(k) / static_cast<float>(capStacks) - kPi / 2;
    rings.push_back(
        {radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
  // Starts with a second ring at the equator, so the band Revolve makes between the two equators
  // is the straight side.
  for (int k = 0; k <= capStacks; ++k) {
    const float phi = kPi / 2 * static_cast<float>(k) / static_cast<float>(capStacks);
    rings.push_back(
        {radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
  return Revolve(rings, slices);
}

MeshData MakeCylinder(int slices) {
  // The side's normals are horizontal and the discs bring vertices of their own, so the rim shades
  // as a hard edge.
  MeshData m = Revolve({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, slices);
  Append(m, Disc(1, 1, slices));
  Append(m, Disc(-1, -1, slices));
  return m;
}

MeshData MakeShape(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return MakeBox();
    case PrimitiveShape::Sphere:
      return MakeSphere();
    case PrimitiveShape::Capsule:
      return MakeCapsule();
    case PrimitiveShape::Plane:
      return MakePlane();
    case PrimitiveShape::Cylinder:
      return MakeCylinder();
  }
  // Reached only by a value outside the cases above.
  return MakeBox();
}

}  // namespace zarn::window
