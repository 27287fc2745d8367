#pragma once
// A scroll bar: `value` 0..1 along `direction`, `size` the handle's share
// of the bar, `numberOfSteps` above 1 snaps the value to that many stops.
// Pressing or dragging moves it; every change calls `onValueChanged`.
//
//   {"type": "Scrollbar", "direction": "BottomToTop", "value": 1, "size": 0.3}
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDirection.h"
#include "platform/ui/UIEvent.h"

namespace zarn {

class Scrollbar : public Selectable, public IDragHandler {
 public:
  float value = 0;
  float size = 0.2f;
  int numberOfSteps = 0;
  UIDirection direction = UIDirection::LeftToRight;
  UIEvent onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

  static void describe(Describe<Scrollbar>& d) {
    d.base<Selectable>()
        .field("value", &Scrollbar::value)
        .field("size", &Scrollbar::size)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("direction", &Scrollbar::direction)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .op("SetValue", &Scrollbar::SetValue);
  }

 private:
  [[nodiscard]] float Snapped(float v) const;
  void SetFromPointer(Vec2 p);
};

}  // namespace zarn
