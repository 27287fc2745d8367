/*
 * Registers cameras with the RenderService, picks the one to show and converts points between
 * world, viewport and pixels. The conversions build on each other: WorldToScreenPoint scales the
 * result of WorldToViewportPoint, and ScreenPointToRay joins two results of ScreenToWorldPoint.
 * Matrices are computed anew on each call, so nothing has to be refreshed when the pose, lens or
 * display size changes.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/render/RenderService.h"

namespace zarn {

ZARN_REGISTER(Camera);

void Camera::OnCreate() {
  service_ = RenderService::tryGet();
  if (service_) service_->Add(*this);
}

void Camera::OnDestroy() {
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

Camera* Camera::main() {
  RenderService* s = RenderService::tryGet();
  if (!s) return nullptr;
  for (Camera* c : s->cameras())
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::view() {
  // Main is the starting choice and only a strictly greater depth replaces it, so on a tie main
  // wins, then the earlier camera in the list.
  Camera* best = main();
  if (RenderService* s = RenderService::tryGet())
    for (Camera* c : s->cameras())
      if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

int Camera::pixelWidth() const {
  return Display::width();
}
int Camera::pixelHeight() const {
  return Display::height();
}

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  const SceneObject& o = gameObject();
  // The camera's own scale never distorts the view.
  const Mat4 pose = glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation());
  // The object faces +z but glm::perspective looks down -z, hence the flip: a point 5 ahead gets
  // view z -5.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
  const Vec4 clip = projectionMatrix() * view;
  // On the camera plane there is no projection; report the centre.
  if (std::abs(clip.w) < 1e-7f) return {0.5f, 0.5f, -view.z};
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const float x = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float y = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Here screen.z is depth along the forward axis, not distance: with a 90 degree field of view t
  // is 1, so the top edge at depth 10 lies 10 up.
  const Vec3 local{x * t * aspect() * screen.z, y * t * screen.z, screen.z};
  return gameObject().position() + gameObject().rotation() * local;
}

ScreenRay Camera::ScreenPointToRay(const Vec2& pixel) const {
  const Vec3 nearP = ScreenToWorldPoint({pixel.x, pixel.y, nearClipPlane});
  const Vec3 farP = ScreenToWorldPoint({pixel.x, pixel.y, nearClipPlane + 1});
  // The ray starts on the near plane, not at the camera's position.
  return {nearP, glm::normalize(farP - nearP)};
}

}  // namespace zarn
