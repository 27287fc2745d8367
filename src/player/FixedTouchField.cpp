#include "player/FixedTouchField.h"

#include "platform/input/Input.h"

namespace zarn {

ZARN_REGISTER(FixedTouchField);

void FixedTouchField::OnPointerDown(const PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const PointerEventData&) {
  Pressed = false;
}

void FixedTouchField::OnUpdate() {
  if (!Pressed) {
    TouchDist = {0, 0};
    return;
  }
  // The pointer id is taken as an index into this frame's touches, as the
  // game always did; a mouse press (id -1) reads the mouse.
  const Vec2 now = PointerId >= 0 && PointerId < Input::touchCount()
                       ? Input::GetTouch(PointerId).position
                       : Input::mousePosition();
  TouchDist = now - PointerOld;
  PointerOld = now;
}

}  // namespace zarn
