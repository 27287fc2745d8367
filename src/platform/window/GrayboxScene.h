#pragma once
// What one graybox frame draws, gathered from the running engine without
// touching OpenGL: the main camera's view, every visible shape with its
// material colour, the lights (on or off) and the camera's image effects.
// Kept apart from the drawing so that it can be checked headless.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace zarn {
class Camera;
class Engine;
}  // namespace zarn

namespace zarn::window {

inline constexpr int kShapeCount = 5;  // one per PrimitiveShape

struct ShapeInstance {
  Mat4 model{1};
  Color color{0.7f, 0.7f, 0.7f, 1};
  bool unlit = false;
};

struct LightInstance {
  LightType type = LightType::Point;
  Vec3 position{0};
  Vec3 direction{0, 0, 1};  // where the light points
  Vec3 color{1};            // colour x intensity
  float range = 10;
  float cosCutoff = -1;  // spot lights: cosine of half the spot angle
  bool on = true;
};

struct GrayboxView {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 eye{0};
  float farClip = 1000;
  bool hasCamera = false;  // false: a default view of the origin
};

// One corner of a mesh collider's triangle, in world space.
struct MeshCorner {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Color color{0.55f, 0.57f, 0.6f, 1};
};

struct GrayboxFrame {
  GrayboxView view;
  std::array<std::vector<ShapeInstance>, kShapeCount> shapes;
  std::vector<MeshCorner> meshes;  // mesh colliders (terrain), three corners a triangle
  std::vector<LightInstance> lights;
  // The main camera's image effects that drew through a material this
  // frame, in the order the image goes through them (ImageEffect::Of).
  std::vector<Material> effects;

  [[nodiscard]] std::size_t shapeCount() const;
  [[nodiscard]] const std::vector<ShapeInstance>& of(PrimitiveShape s) const {
    return shapes[static_cast<std::size_t>(s)];
  }
};

// The camera whose view the window shows. Every enabled camera draws over
// those of lower depth, so it is the one of the highest depth; among equals
// the main camera (docs/window.md). Cut scenes give their cameras a depth
// above the player's. Null when there is no enabled camera at all.
[[nodiscard]] Camera* ViewCamera();

// Fills `out` (kept between frames to reuse its storage) for a screen of
// that aspect. Collider volumes of objects that have no renderer are drawn
// too, in a lighter gray, so that physics-only test scenes can be seen;
// trigger volumes are left out, they would hide everything inside them.
// Mesh colliders come as triangles; those tagged "Terrain" are coloured by
// the ground's lie: the lowest flat ground as beach, flat ground as grass,
// slopes as earth and steep faces as rock.
void CollectGraybox(Engine& engine, float aspect, GrayboxFrame& out);

}  // namespace zarn::window
