#pragma once
// The full-screen touch area that turns the view: `TouchDist` is how far
// the pressing finger (or the mouse) moved this frame, in pixels.
#include "platform/core/Core.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class FixedTouchField : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Vec2 TouchDist{0, 0};
  Vec2 PointerOld{0, 0};
  int PointerId = 0;
  bool Pressed = false;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnUpdate() override;

  static void describe(Describe<FixedTouchField>& d) {
    d.field("TouchDist", &FixedTouchField::TouchDist)
        .field("PointerOld", &FixedTouchField::PointerOld)
        .field("PointerId", &FixedTouchField::PointerId)
        .field("Pressed", &FixedTouchField::Pressed);
  }
};

}  // namespace zarn
