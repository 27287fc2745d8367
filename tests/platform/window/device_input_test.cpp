// The device source's fixed mappings from SDL codes to the game's controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/window/DeviceInput.h"

namespace zarn {
namespace {

using namespace window;

// The device source's conversion functions are called directly with SDL constants, without
// SDL_Init and without a window. Scancodes turn into Control values, controller buttons into
// joystick numbers, and raw axis integers into floats. The tests share no state, so their order
// does not matter.
TEST(DeviceInput, KeysMapToTheirControls) {
  const std::pair<int, Key> cases[] = {
      {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_8, Key::Alpha8},
      {SDL_SCANCODE_9, Key::Alpha9},
      {SDL_SCANCODE_TAB, Key::Tab},
      {SDL_SCANCODE_LSHIFT, Key::LeftShift},
      {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_RETURN, Key::Return},
      {SDL_SCANCODE_UP, Key::UpArrow},
      {SDL_SCANCODE_F12, Key::F12},
  };
  for (const auto& [code, key] : cases)
    EXPECT_EQ(ControlForScancode(code), Control::Of(key)) << code;
  // A key without a control gives an invalid Control, which the caller detects with valid().
  EXPECT_FALSE(ControlForScancode(SDL_SCANCODE_PRINTSCREEN).valid());
}

TEST(DeviceInput, ControllerButtonsUseTheBindingsLayout) {
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_A), 0);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_B), 1);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_X), 2);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_Y), 3);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 5);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_START), 7);
  EXPECT_EQ(JoystickButtonForController(SDL_CONTROLLER_BUTTON_PADDLE4), 19);
  // Every button lands in 0..19, each on its own number.
  std::set<int> seen;
  // A negative result means the SDL button has no number, so it is skipped before the range and
  // duplicate checks.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (int j = JoystickButtonForController(b); j >= 0) {
      EXPECT_LT(j, kJoystickButtons);
      EXPECT_TRUE(seen.insert(j).second) << j;
    }
}

TEST(DeviceInput, TriggersReachExactlyOneAndSticksStayInRange) {
  EXPECT_EQ(TriggerValue(32767), 1.0f);
  EXPECT_EQ(TriggerValue(0), 0.0f);
  // SDL axes run from -32768 to 32767, so dividing by 32767 alone would give about -1.00003 on the
  // line after this one.
  EXPECT_EQ(StickValue(32767), 1.0f);
  EXPECT_EQ(StickValue(-32768), -1.0f);
  EXPECT_EQ(StickValue(0), 0.0f);
  // 16384 / 32767 is about 0.50002, so a half pull must read as roughly half.
  EXPECT_GT(TriggerValue(16384), 0.49f);
}

}  // namespace
}  // namespace zarn
