#pragma once
// Keyboard keys and the other two-state controls (mouse buttons, raw
// controller buttons), with the names content files and scenarios use.
//
// Key names are case-insensitive and ignore spaces: "a", "8", "Tab",
// "left shift", "LeftShift", "escape", "esc", "space", "return", "enter",
// "up", "up arrow", "f1". Mouse buttons are "mouse 0" to "mouse 2";
// controller buttons "joystick button 0" to "joystick button 19".
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  KeypadEnter,
  Escape,
  Tab,
  Backspace,
  Delete,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);
inline constexpr int kMouseButtons = 3;
inline constexpr int kJoystickButtons = 20;
inline constexpr int kRawAxes = 28;

// One index space for every two-state control, so the input service keeps
// one set of flags: keys first, then mouse buttons, then controller buttons.
struct Control {
  int index = -1;

  [[nodiscard]] static Control Of(Key k) { return {static_cast<int>(k)}; }
  [[nodiscard]] static Control Mouse(int b) { return {kKeyCount + b}; }
  [[nodiscard]] static Control Joystick(int b) { return {kKeyCount + kMouseButtons + b}; }
  [[nodiscard]] bool valid() const { return index > 0 && index < kControlCount; }
  friend bool operator==(const Control&, const Control&) = default;

  static constexpr int kControlCount = kKeyCount + kMouseButtons + kJoystickButtons;
};

// Parses a key, "mouse N" or "joystick button N"; none for anything else.
[[nodiscard]] std::optional<Control> ParseControl(std::string_view name);
[[nodiscard]] std::optional<Key> ParseKey(std::string_view name);
// "A", "Alpha8", "LeftShift", "mouse 0", "joystick button 3".
[[nodiscard]] std::string ControlName(Control c);

}  // namespace zarn
