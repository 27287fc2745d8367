#include "platform/ui/InputButton.h"

#include "platform/input/InputService.h"

namespace zarn {

ZARN_REGISTER(InputButton);

void InputButton::OnPointerDown(const PointerEventData& e) {
  // A second finger on a held button changes nothing: one press, one release.
  if (pressed_) return;
  InputService* service = InputService::tryGet();
  if (!service) return;
  pressed_ = true;
  pointerId_ = e.pointerId;
  held_ = input;
  service->PressVirtual(held_);
}

void InputButton::OnPointerUp(const PointerEventData& e) {
  if (pressed_ && e.pointerId == pointerId_) Let();
}

void InputButton::OnDisable() {
  if (pressed_) Let();
}

void InputButton::Let() {
  pressed_ = false;
  if (InputService* service = InputService::tryGet()) service->ReleaseVirtual(held_);
}

}  // namespace zarn
