#pragma once
// A value between `minValue` and `maxValue`, set by pressing or dragging
// along it, or by the controller's left/right (up/down when vertical)
// while selected, in steps of a tenth of the range (1 with wholeNumbers).
// Every change calls `onValueChanged` with the new value.
//
//   {"type": "Slider", "minValue": 0.5, "maxValue": 5, "value": 2,
//    "onValueChanged": [{"target": "/Settings", "component": "GraphicsMenu",
//                        "op": "ApplySensitivity"}]}
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDirection.h"
#include "platform/ui/UIEvent.h"

namespace zarn {

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  UIDirection direction = UIDirection::LeftToRight;
  UIEvent onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

  static void describe(Describe<Slider>& d) {
    d.base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::SetValue);
  }

 private:
  [[nodiscard]] float Clamped(float v) const;
  void SetFromPointer(Vec2 p);
};

}  // namespace zarn
