#pragma once
// Draws a GrayboxFrame with OpenGL 3.3: one instanced draw per shape, one draw
// of the mesh colliders' triangles (the terrain), Lambert
// lighting from up to kMaxLights directional, point and spot lights, linear
// fog that reaches its full colour at the camera's far clip plane, and the
// camera's image effects as full-screen passes, one after the other. Needs
// a current context.
#include <array>
#include <memory>
#include <vector>

#include "platform/window/GL.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GrayboxScene.h"

namespace zarn::window {

inline constexpr int kMaxLights = 16;
// The colour behind everything and of the fog.
inline constexpr Color kSkyColor{0.07f, 0.08f, 0.1f, 1};

struct GrayboxStats {
  std::size_t shapes = 0;
  int drawCalls = 0;
  int lightsOn = 0;
};

class GrayboxRenderer {
 public:
  GrayboxRenderer();
  ~GrayboxRenderer();
  GrayboxRenderer(const GrayboxRenderer&) = delete;
  GrayboxRenderer& operator=(const GrayboxRenderer&) = delete;

  // Draws into the default framebuffer of a `width` x `height` window.
  // `seconds` drives the animated image effects.
  void Draw(const GrayboxFrame& frame, int width, int height, float seconds);
  [[nodiscard]] const GrayboxStats& stats() const { return stats_; }

 private:
  struct ShapeMesh {
    GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
    GLsizei indexCount = 0;
    std::size_t capacity = 0;
  };
  void Upload(ShapeMesh& mesh, const std::vector<ShapeInstance>& items);
  void SetLights(const GrayboxFrame& frame);
  void EnsureTarget(int width, int height);
  // One effect's pass: `image` through the material into the bound framebuffer.
  void DrawEffect(const Material& m, GLuint image, int width, int height, float seconds);

  std::unique_ptr<GlProgram> shade_;
  std::unique_ptr<GlProgram> post_;
  void DrawMeshes(const GrayboxFrame& frame);

  std::array<ShapeMesh, kShapeCount> meshes_;
  GLuint meshVao_ = 0, meshVbo_ = 0;  // mesh colliders' triangles, rebuilt each frame
  std::size_t meshCapacity_ = 0;
  std::vector<float> scratch_;
  GLuint quadVao_ = 0;
  GLuint fbo_[2] = {}, colorTex_[2] = {}, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  GrayboxStats stats_;
};

}  // namespace zarn::window
