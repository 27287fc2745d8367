#pragma once
// The touch area that turns the view: while a finger (or the mouse) that
// pressed inside it stays down, `LookDelta()` is how far it moved since
// the previous frame, in pixels; otherwise zero. The finger may leave the
// area once it has pressed inside. Needs a graphic to be hit, usually a
// transparent UIImage covering half the screen.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class TouchLookArea : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  [[nodiscard]] Vec2 LookDelta() const { return delta_; }
  [[nodiscard]] bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnUpdate() override;
  void OnDisable() override;

  static void describe(Describe<TouchLookArea>& d) { d.field("lookDelta", &TouchLookArea::delta_); }

 private:
  Vec2 delta_{0, 0};
  Vec2 last_{0, 0};
  int pointerId_ = -1;
  bool pressed_ = false;
};

}  // namespace zarn
