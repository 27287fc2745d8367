#pragma once
// What game code reads of the player's input, frame by frame. "Down" is
// true only during the frame in which the control went down, "Up" only
// during the frame in which it went up; the plain form while it is held.
//
//   if (Input::GetButtonDown("Jump")) ...
//   if (Input::GetKeyDown(Key::Tab) || Input::GetButtonDown("RB")) ...
//   if (Input::GetKeyDown("9")) ...
//   float h = Input::GetAxisRaw("Horizontal");
//   float a3 = Input::GetAxis("Axis 3");
//
// Named inputs come from content/input.json (see InputBindings.h). Without
// a running engine everything reads as released.
#include <string_view>
#include <vector>

#include "platform/input/InputService.h"
#include "platform/input/Key.h"

namespace zarn::Input {

[[nodiscard]] float GetAxis(std::string_view name);
[[nodiscard]] float GetAxisRaw(std::string_view name);
[[nodiscard]] bool GetButton(std::string_view name);
[[nodiscard]] bool GetButtonDown(std::string_view name);
[[nodiscard]] bool GetButtonUp(std::string_view name);

[[nodiscard]] bool GetKey(Key key);
[[nodiscard]] bool GetKeyDown(Key key);
[[nodiscard]] bool GetKeyUp(Key key);
// By name: "p", "8", "Tab", "left shift", "escape", "mouse 0", "joystick button 7".
[[nodiscard]] bool GetKey(std::string_view name);
[[nodiscard]] bool GetKeyDown(std::string_view name);
[[nodiscard]] bool GetKeyUp(std::string_view name);
[[nodiscard]] bool anyKey();
[[nodiscard]] bool anyKeyDown();

// 0 the left button, 1 the right, 2 the middle.
[[nodiscard]] bool GetMouseButton(int button);
[[nodiscard]] bool GetMouseButtonDown(int button);
[[nodiscard]] bool GetMouseButtonUp(int button);
// Screen pixels, origin bottom-left.
[[nodiscard]] Vec2 mousePosition();
[[nodiscard]] Vec2 mouseScrollDelta();

// Raw controller buttons 0..19 and raw axes 1..28 of any controller.
[[nodiscard]] bool GetJoystickButton(int button);
[[nodiscard]] bool GetJoystickButtonDown(int button);
[[nodiscard]] bool GetJoystickButtonUp(int button);
[[nodiscard]] float GetJoystickAxis(int axis);

// Fingers on the screen this frame, including those lifted in this frame.
[[nodiscard]] int touchCount();
[[nodiscard]] Touch GetTouch(int index);
[[nodiscard]] const std::vector<Touch>& touches();

// Held buttons and axes read as released until let go and used again.
void ResetInputAxes();

}  // namespace zarn::Input
