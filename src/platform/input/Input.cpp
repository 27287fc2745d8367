/*
 * Gives game code free functions that read input by forwarding to the engine's InputService. Each
 * call looks the service up again through S() and falls back to released, 0 or an empty list when
 * there is none, so no pointer to it is kept between calls. The answers come from the state of the
 * service's latest poll.
 */
#include "platform/input/Input.h"

namespace zarn::Input {
namespace {
InputService* S() {
  return InputService::tryGet();
}

Control Named(InputService& s, std::string_view name) {
  return s.ControlNamed(name);
}
}  // namespace

float GetAxis(std::string_view name) {
  return S() ? S()->Axis(name, false) : 0.0f;
}
float GetAxisRaw(std::string_view name) {
  return S() ? S()->Axis(name, true) : 0.0f;
}
bool GetButton(std::string_view name) {
  return S() && S()->Button(name);
}
bool GetButtonDown(std::string_view name) {
  return S() && S()->ButtonDown(name);
}
bool GetButtonUp(std::string_view name) {
  return S() && S()->ButtonUp(name);
}

bool GetKey(Key key) {
  return S() && S()->held(Control::Of(key));
}
bool GetKeyDown(Key key) {
  return S() && S()->wentDown(Control::Of(key));
}
bool GetKeyUp(Key key) {
  return S() && S()->wentUp(Control::Of(key));
}
bool GetKey(std::string_view name) {
  return S() && S()->held(Named(*S(), name));
}
bool GetKeyDown(std::string_view name) {
  return S() && S()->wentDown(Named(*S(), name));
}
bool GetKeyUp(std::string_view name) {
  return S() && S()->wentUp(Named(*S(), name));
}
bool anyKey() {
  return S() && S()->anyHeld();
}
bool anyKeyDown() {
  return S() && S()->anyDown();
}

bool GetMouseButton(int b) {
  // The range test comes before a Control is made: in the index layout that ControlName decodes,
  // joystick button 0 directly follows the last mouse button.
  return S() && b >= 0 && b < kMouseButtons && S()->held(Control::Mouse(b));
}
bool GetMouseButtonDown(int b) {
  return S() && b >= 0 && b < kMouseButtons && S()->wentDown(Control::Mouse(b));
}
bool GetMouseButtonUp(int b) {
  return S() && b >= 0 && b < kMouseButtons && S()->wentUp(Control::Mouse(b));
}
Vec2 mousePosition() {
  return S() ? S()->mousePosition() : Vec2(0, 0);
}
Vec2 mouseScrollDelta() {
  return S() ? S()->mouseScroll() : Vec2(0, 0);
}

bool GetJoystickButton(int b) {
  return S() && b >= 0 && b < kJoystickButtons && S()->held(Control::Joystick(b));
}
bool GetJoystickButtonDown(int b) {
  return S() && b >= 0 && b < kJoystickButtons && S()->wentDown(Control::Joystick(b));
}
bool GetJoystickButtonUp(int b) {
  return S() && b >= 0 && b < kJoystickButtons && S()->wentUp(Control::Joystick(b));
}
float GetJoystickAxis(int axis) {
  return S() ? S()->rawAxis(axis) : 0.0f;
}

const std::vector<Touch>& touches() {
  // The result is a reference, so the fallback needs static storage to outlive the call. The
  // service's own list is refilled at the next poll; copy it to keep it.
  static const std::vector<Touch> none;
  return S() ? S()->touches() : none;
}
int touchCount() {
  return static_cast<int>(touches().size());
}
Touch GetTouch(int index) {
  const auto& t = touches();
  // An index out of range gives a default Touch, finger 0 in phase Began; compare with touchCount
  // to tell it from a real one.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<std::size_t>(index)];
}

void ResetInputAxes() {
  if (S()) S()->ResetInputAxes();
}

}  // namespace zarn::Input
