/*
 * Turns the position of one pointer into a stick vector: a press records the pointer's id and runs
 * the drag path at once, so the stick responds before any movement, and release or disabling
 * zeroes it.
 */
#include "platform/ui/Joystick.h"

#include "platform/ui/RectTransform.h"

namespace zarn {

ZARN_REGISTER(Joystick);

void Joystick::OnPointerDown(const PointerEventData& e) {
  pressed_ = true;
  pointerId_ = e.pointerId;
  OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (!pressed_ || e.pointerId != pointerId_) return;
  const Rect r = RectTransform::ScreenRectOf(gameObject());
  const Vec2 radius = r.size() * 0.5f * (handleRange > 0 ? handleRange : 1.0f);
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 v = (e.position - r.center()) / radius;
  if (axisOptions == AxisOptions::Horizontal) v.y = 0;
  if (axisOptions == AxisOptions::Vertical) v.x = 0;
  const float len = glm::length(v);
  // Dividing by the length keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
  if (len <= deadZone)
    v = {0, 0};
  else if (len > 1)
    v /= len;
  input_ = v;
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  pressed_ = false;
  input_ = {0, 0};
}

void Joystick::OnDisable() {
  pressed_ = false;
  input_ = {0, 0};
}

}  // namespace zarn
