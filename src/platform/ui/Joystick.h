#pragma once
// The on-screen joystick: press inside its rectangle and drag. Its input is
// the pointer's offset from the centre, in half-sizes of the rectangle
// (scaled by `handleRange`), so each component is in -1..1 and the vector
// is at most 1 long. Inside `deadZone` it reads zero; released, zero.
//
//   {"type": "Joystick", "handleRange": 1, "deadZone": 0, "axisOptions": "Both"}
#include "platform/core/Component.h"
#include "platform/core/NamedEnum.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

enum class AxisOptions { Both, Horizontal, Vertical };
inline constexpr NamedEnumEntry<AxisOptions> kAxisOptionsNames[] = {
    {AxisOptions::Both, "Both"},
    {AxisOptions::Horizontal, "Horizontal"},
    {AxisOptions::Vertical, "Vertical"},
};

}  // namespace zarn
ZARN_NAMED_ENUM(zarn::AxisOptions, zarn::kAxisOptionsNames);

namespace zarn {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler {
 public:
  float handleRange = 1;
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;

  [[nodiscard]] float Horizontal() const { return input_.x; }
  [[nodiscard]] float Vertical() const { return input_.y; }
  [[nodiscard]] Vec2 Direction() const { return input_; }
  [[nodiscard]] bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

  static void describe(Describe<Joystick>& d) {
    d.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("axisOptions", &Joystick::axisOptions)
        .field("input", &Joystick::input_);
  }

 private:
  Vec2 input_{0, 0};
  bool pressed_ = false;
  int pointerId_ = 0;
};

}  // namespace zarn
