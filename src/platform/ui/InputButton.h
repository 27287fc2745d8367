#pragma once
// An on-screen button that holds a named input while a finger (or the
// mouse) that pressed on it stays down, as if one of the input's keys were
// held: the game reads it with GetButtonDown / GetButton / GetAxisRaw like
// any device. Sliding off the button keeps it held until the finger lifts.
// Needs a graphic to be hit.
//
//   {"type": "InputButton", "input": "Jump"}
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class InputButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::string input;

  [[nodiscard]] bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  // Hidden or destroyed while held: the input must not stay down.
  void OnDisable() override;

  static void describe(Describe<InputButton>& d) {
    d.field("input", &InputButton::input).field("pressed", &InputButton::pressed_);
  }

 private:
  void Let();

  bool pressed_ = false;
  int pointerId_ = 0;
  std::string held_;  // the input pressed, in case `input` changes while held
};

}  // namespace zarn
