/*
 * Follows the pointer that pressed here by polling the event system every update, measuring from
 * the press position onwards.
 */
#include "platform/ui/TouchLookArea.h"

#include "platform/ui/EventSystem.h"

namespace zarn {

ZARN_REGISTER(TouchLookArea);

void TouchLookArea::OnPointerDown(const PointerEventData& e) {
  pressed_ = true;
  pointerId_ = e.pointerId;
  last_ = e.position;
}

void TouchLookArea::OnPointerUp(const PointerEventData& e) {
  // Another finger lifting must not end this one's look.
  if (e.pointerId == pointerId_) pressed_ = false;
}

void TouchLookArea::OnUpdate() {
  const PointerEventData* p =
      pressed_ && EventSystem::current() ? EventSystem::current()->pointer(pointerId_) : nullptr;
  if (!p) {
    delta_ = {0, 0};
    return;
  }
  delta_ = p->position - last_;
  last_ = p->position;
}

void TouchLookArea::OnDisable() {
  pressed_ = false;
  delta_ = {0, 0};
}

}  // namespace zarn
