/*
 * Translates between the names people write and the Control indexes the input code uses. Names are
 * first normalized; ParseControl then tries the mouse and joystick forms and passes the rest to
 * ParseKey. ControlName goes the other way, splitting one index range that holds keys first, then
 * mouse buttons, then joystick buttons. Unknown names come back as an empty optional.
 */
#include "platform/input/Key.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace zarn {
namespace {

struct KeyName {
  Key key;
  const char* canonical;
};

// Canonical names; lookups compare them lowered and without spaces.
constexpr KeyName kNames[] = {
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"},
    {Key::RightControl, "RightControl"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"},
    {Key::UpArrow, "UpArrow"},
    {Key::DownArrow, "DownArrow"},
    {Key::LeftArrow, "LeftArrow"},
    {Key::RightArrow, "RightArrow"},
};

// Compared as they stand with a normalized name, so entries must be lower case without spaces or
// underscores.
constexpr std::pair<const char*, Key> kAliases[] = {
    {"enter", Key::Return},     {"esc", Key::Escape},           {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl}, {"leftctrl", Key::LeftControl}, {"rightctrl", Key::RightControl},
    {"alt", Key::LeftAlt},      {"up", Key::UpArrow},           {"down", Key::DownArrow},
    {"left", Key::LeftArrow},   {"right", Key::RightArrow},     {"spacebar", Key::Space},
};

// Makes "Left Shift", "left_shift" and "LeftShift" all "leftshift". The unsigned char cast matters
// because tolower is undefined for negative values other than EOF.
std::string Normalize(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Succeeds only if everything after the prefix is a number: "mouse1" gives 1, while "mouse" and
// "mouse1x" fail. A minus sign is accepted, so callers check the range; out counts only when the
// result is true.
bool TrailingNumber(std::string_view s, std::string_view prefix, int* out) {
  if (s.substr(0, prefix.size()) != prefix || s.size() == prefix.size()) return false;
  const char* b = s.data() + prefix.size();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, *out);
  return ec == std::errc() && p == e;
}

}  // namespace

std::optional<Key> ParseKey(std::string_view name) {
  const std::string n = Normalize(name);
  // The arithmetic here and below relies on the letters, digits and F keys each being consecutive
  // in Key: "d" is A + 3, "f5" is F1 + 4.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[0] - '0'));
  int num = 0;
  if (TrailingNumber(n, "alpha", &num) && num >= 0 && num <= 9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + num);
  if (TrailingNumber(n, "f", &num) && num >= 1 && num <= 12)
    return static_cast<Key>(static_cast<int>(Key::F1) + num - 1);
  for (const auto& k : kNames)
    if (Normalize(k.canonical) == n) return k.key;
  for (const auto& [alias, key] : kAliases)
    if (n == alias) return key;
  return std::nullopt;
}

std::optional<Control> ParseControl(std::string_view name) {
  const std::string n = Normalize(name);
  int num = 0;
  // A number out of range ends the search here instead of going on to the key names.
  if (TrailingNumber(n, "mouse", &num))
    return num >= 0 && num < kMouseButtons ? std::optional(Control::Mouse(num)) : std::nullopt;
  if (TrailingNumber(n, "joystickbutton", &num))
    return num >= 0 && num < kJoystickButtons ? std::optional(Control::Joystick(num))
                                              : std::nullopt;
  if (auto k = ParseKey(name)) return Control::Of(*k);
  return std::nullopt;
}

std::string ControlName(Control c) {
  const int i = c.index;
  // Tested from the top of the range down, so each test needs only its lower bound.
  if (i >= kKeyCount + kMouseButtons)
    return "joystick button " + std::to_string(i - kKeyCount - kMouseButtons);
  if (i >= kKeyCount) return "mouse " + std::to_string(i - kKeyCount);
  const Key k = static_cast<Key>(i);
  if (k >= Key::A && k <= Key::Z)
    return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
  if (k >= Key::Alpha0 && k <= Key::Alpha9)
    return "Alpha" + std::to_string(i - static_cast<int>(Key::Alpha0));
  if (k >= Key::F1 && k <= Key::F12) return "F" + std::to_string(i - static_cast<int>(Key::F1) + 1);
  for (const auto& n : kNames)
    if (n.key == k) return n.canonical;
  return "None";
}

}  // namespace zarn
