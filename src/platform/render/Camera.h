#pragma once
// A perspective camera. It looks along its object's forward (+z) with y up;
// screen points are in pixels from the bottom-left corner, with z the
// distance in front of the camera (negative behind it).
//
//   {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 250}
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace zarn {

class RenderService;

struct ScreenRay {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;       // draw order among cameras
  int cullingMask = -1;  // layers drawn

  // The first enabled camera on an active object tagged "MainCamera".
  [[nodiscard]] static Camera* main();
  // The camera the screen shows: of the active cameras the one of greatest
  // depth (a cut scene's shots draw over the player's view), the main
  // camera among equals; null when none is active.
  [[nodiscard]] static Camera* view();

  // Width over height of the screen the camera draws to.
  [[nodiscard]] float aspect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  // Right-handed camera space (looking down -z) and a clip space of -1..1,
  // as shaders expect them.
  [[nodiscard]] Mat4 worldToCameraMatrix() const;
  [[nodiscard]] Mat4 projectionMatrix() const;
  [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
  // x, y in 0..1 across the view; z as for screen points.
  [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
  // The point at pixel (x, y) and distance z in front of the camera.
  [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  [[nodiscard]] ScreenRay ScreenPointToRay(const Vec2& pixel) const;

  void OnCreate() override;
  void OnDestroy() override;

  static void describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .op("SetEnabled", &Component::SetEnabled);
  }

 private:
  RenderService* service_ = nullptr;
};

}  // namespace zarn
