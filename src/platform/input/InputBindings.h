#pragma once
// Named inputs ("Horizontal", "Jump", "Submit", "Axis 3"...) and what drives
// them, read from content/input.json:
//
//   {"inputs": [
//     {"name": "Horizontal", "negative": ["a", "left"], "positive": ["d", "right"],
//      "axes": [1, 6], "dead": 0.19, "gravity": 3, "sensitivity": 3, "snap": true},
//     {"name": "Vertical", "negative": ["s", "down"], "positive": ["w", "up"],
//      "axes": [{"axis": 2, "invert": true}, 7]},
//     {"name": "Jump", "positive": ["space", "joystick button 3"]},
//     {"name": "Mouse X", "mouse": "x", "sensitivity": 0.1}
//   ]}
//
// Every named input is both a button (held while any of its keys or
// buttons is held) and an axis in -1..1: its keys move a smoothed value
// towards -1 or 1 at `sensitivity` per second and back to 0 at `gravity`
// per second (`snap` jumps to 0 when the direction reverses); its raw
// controller axes count beyond the `dead` zone, rescaled to reach 1 at
// full travel. The axis reads whichever source is furthest from 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/input/Key.h"

namespace zarn {

struct AxisBinding {
  int axis = 1;  // raw axis 1..28
  bool invert = false;
};

enum class MouseAxis { None, X, Y, Wheel };

struct VirtualInput {
  std::string name;
  std::vector<Control> positive;
  std::vector<Control> negative;
  std::vector<AxisBinding> axes;
  MouseAxis mouse = MouseAxis::None;
  float gravity = 3;
  float sensitivity = 3;
  float dead = 0.001f;
  bool snap = false;
};

class InputBindings {
 public:
  // Throws ContentError naming the file, the input and the field.
  static InputBindings Parse(const Json& doc, const std::string& file);
  static InputBindings Load(const std::string& path);

  [[nodiscard]] const VirtualInput* Find(std::string_view name) const;
  [[nodiscard]] int IndexOf(std::string_view name) const;
  [[nodiscard]] const std::vector<VirtualInput>& inputs() const { return inputs_; }

 private:
  std::vector<VirtualInput> inputs_;
};

}  // namespace zarn
