/*
 * Presses, drags and moves along the bar all end in SetValue, which snaps first and raises
 * onValueChanged only if the snapped value differs. A drag that stays within one stop is therefore
 * silent.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace zarn {

ZARN_REGISTER(Scrollbar);

float Scrollbar::Snapped(float v) const {
  v = Clamp01(v);
  // Five steps leave four gaps: 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value = Snapped(v);
}

void Scrollbar::SetValue(float v) {
  const float next = Snapped(v);
  if (next == value) return;
  value = next;
  onValueChanged.Invoke(value);
}

void Scrollbar::SetFromPointer(Vec2 p) {
  const Rect r = screenRect();
  const bool h = IsHorizontal(direction);
  // The handle's centre follows the pointer, so the travel is the bar less
  // one handle.
  const float extent = (h ? r.width : r.height) * (1 - Clamp01(size));
  if (extent <= 0) return;
  // A bar 200 wide with size 0.2 has a travel of 160 starting 20 in, so a pointer 100 in gives
  // 0.5.
  const float start = (h ? r.x : r.y) + (h ? r.width : r.height) * Clamp01(size) * 0.5f;
  float t = ((h ? p.x : p.y) - start) / extent;
  if (IsReversed(direction)) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnMove(AxisEventData& e) {
  if (!IsInteractable()) return;
  const int sign = StepAlong(direction, MoveRight(e.moveDir), MoveUp(e.moveDir));
  if (sign == 0 || navigation == Navigation::Explicit) {
    Selectable::OnMove(e);
    return;
  }
  const float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : 0.1f;
  SetValue(value + static_cast<float>(sign) * step);
  // Used even at the end of the bar, so pushing further does not move the selection away.
  e.used = true;
}

}  // namespace zarn
