/*
 * Converts pointer positions and navigation steps into a value between the two limits. A position
 * first becomes a fraction of the rectangle, flipped for reversed directions, while a move adds a
 * step to the current value. SetValue clamps and rounds before comparing, so listeners hear only
 * real changes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace zarn {

ZARN_REGISTER(Slider);

float Slider::Clamped(float v) const {
  // std::clamp needs its bounds in order, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  if (next == value) return;
  value = next;
  onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  // Also holds for swapped limits: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return maxValue == minValue ? 0.0f : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetFromPointer(Vec2 p) {
  const Rect r = screenRect();
  const bool h = IsHorizontal(direction);
  const float extent = h ? r.width : r.height;
  if (extent <= 0) return;
  float t = h ? (p.x - r.x) / extent : (p.y - r.y) / extent;
  if (IsReversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnMove(AxisEventData& e) {
  if (!IsInteractable()) return;
  const int sign = StepAlong(direction, MoveRight(e.moveDir), MoveUp(e.moveDir));
  if (sign == 0 || navigation == Navigation::Explicit) {
    Selectable::OnMove(e);
    return;
  }
  // A tenth of a small range would be rounded away: on 0..3 the step 0.3 takes 1 to 1.3, which
  // rounds back to 1.
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value + static_cast<float>(sign) * step);
  e.used = true;
}

}  // namespace zarn
