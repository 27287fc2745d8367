/*
 * Turns SDL events and controller readings into the DeviceState handed to the input service.
 * Handle gathers keys, mouse, wheel and touches as events arrive; Poll copies them out and clears
 * what may count only once, such as taps and scrolling. Stick and trigger axes skip the events and
 * are read from the open controllers during Poll. Positions are in drawable pixels with y growing
 * upwards.
 */
#include "platform/window/DeviceInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputService.h"
#include "platform/ui/EventSystem.h"

namespace zarn::window {

namespace {
struct KeyRow {
  SDL_Scancode code;
  Key key;
};

// Letters and digits follow SDL's order; the rest are listed.
const KeyRow kKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
};

// Pairs of an SDL controller button and the joystick button number the game sees. The D-pad
// arrives twice, as buttons 11 to 14 here and as axes 6 and 7 in ReadControllers.
constexpr int kControllerButtons[][2] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_START, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_GUIDE, 10},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 11},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14},
    {SDL_CONTROLLER_BUTTON_MISC1, 15},
    {SDL_CONTROLLER_BUTTON_PADDLE1, 16},
    {SDL_CONTROLLER_BUTTON_PADDLE2, 17},
    {SDL_CONTROLLER_BUTTON_PADDLE3, 18},
    {SDL_CONTROLLER_BUTTON_PADDLE4, 19},
};

// Keeps the stronger of two readings of one axis from two controllers.
void Merge(float& into, float v) {
  // Compared by size without the sign, so -0.8 replaces 0.5; on a tie the earlier reading stays.
  if (std::abs(v) > std::abs(into)) into = v;
}
}  // namespace

// Letters, digits 1 to 9 and function keys are mapped by their offset, so Key must keep each of
// these runs unbroken and in order: the scancode for C is 2 past A and gives Key::A + 2.
Control ControlForScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return Control::Of(static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return Control::Of(static_cast<Key>(static_cast<int>(Key::Alpha1) + scancode - SDL_SCANCODE_1));
  // SDL places 0 after 9, outside the run that starts at 1.
  if (scancode == SDL_SCANCODE_0) return Control::Of(Key::Alpha0);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return Control::Of(static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1));
  for (const KeyRow& r : kKeys)
    if (r.code == scancode) return Control::Of(r.key);
  return {};
}

int JoystickButtonForController(int sdlButton) {
  for (const auto& row : kControllerButtons)
    if (row[0] == sdlButton) return row[1];
  return -1;
}

float StickValue(int raw) {
  // SDL's sticks reach -32768, which would come out just below -1 without the clamp.
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}
float TriggerValue(int raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

DeviceInput::DeviceInput(SDL_Window* window) : window_(window) {
  // Touches stay touches: the on-screen joystick must not see them twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Controllers are keyed by instance id because the removal event carries that id, while opening
  // one takes a device index.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
  if (InputService* in = InputService::tryGet()) in->SetSource(this);
}

DeviceInput::~DeviceInput() {
  // Detached first, so that the input service no longer holds this source when its controllers are
  // closed.
  if (InputService* in = InputService::tryGet()) in->SetSource(nullptr);
  if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

// `held_` follows the control, while `tapped_` keeps a press until the next Poll. A key that goes
// down and up between two polls is therefore still seen as down once.
void DeviceInput::Press(Control c, bool down) {
  if (!c.valid()) return;
  held_[static_cast<std::size_t>(c.index)] = down;
  if (down) tapped_[static_cast<std::size_t>(c.index)] = true;
}

// Converts from window units with y down to drawable pixels with y up. In an 800x600 window with a
// 1600x1200 drawable, (100, 50) becomes (200, 1100). The lower bound of 1 avoids dividing by zero.
Vec2 DeviceInput::ToScreen(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  return {x * sx, static_cast<float>(dh) - y * sy};
}

void DeviceInput::Handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      if (!ev.key.repeat) Press(ControlForScancode(ev.key.keysym.scancode), true);
      // Escape gives the mouse back (the game pauses on the same key).
      if (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE && relative_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        relative_ = false;
      }
      break;
    case SDL_KEYUP:
      Press(ControlForScancode(ev.key.keysym.scancode), false);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      if (relative_) {
        // Locked: the pointer stays put and its travel becomes the look.
        const Vec2 a = ToScreen(0, 0), b = ToScreen(static_cast<float>(ev.motion.xrel),
                                                    static_cast<float>(ev.motion.yrel));
        // Subtracting two converted points cancels the offset of the origin but keeps the scale
        // and the y flip: at scale 1, a travel of (5, 3) adds (5, -3). Nothing clamps the sum, so
        // it may leave the window.
        mouse_ += b - a;
      } else {
        mouse_ = ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      // SDL counts left, middle, right; the game's order is left, right, middle. Other buttons are
      // ignored.
      const int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
      if (b < 0) break;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      // While locked, the event's position is not used, as it would overwrite the travel summed up
      // in `mouse_`.
      if (!relative_)
        mouse_ = ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      // A click into the world (not on the UI) takes the mouse for looking.
      if (down && b == 0 && !relative_) {
        const EventSystem* es = EventSystem::current();
        if (es && !es->RaycastUI(mouse_)) {
          // SDL returns 0 on success; if locking fails, the mouse goes on reporting positions. The
          // click that locks it still counts as a press below.
          relative_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        }
      }
      Press(Control::Mouse(b), down);
      break;
    }
    case SDL_MOUSEWHEEL:
      // Summed, since several wheel events may arrive before one Poll.
      scroll_ += Vec2(ev.wheel.preciseX, ev.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      // SDL gives fingers as fractions of the window with y down: (0.25, 0.25) on a 1600x1200
      // drawable becomes (400, 900).
      const Vec2 p{ev.tfinger.x * static_cast<float>(dw),
                   (1 - ev.tfinger.y) * static_cast<float>(dh)};
      const std::int64_t key = ev.tfinger.fingerId;
      // Gives each finger a small number in place of SDL's id. Counting restarts only once all
      // fingers are up: if finger 0 lifts while 1 stays, the next is 2, so no two fingers down
      // share a number.
      if (!fingerIds_.contains(key)) fingerIds_[key] = nextFinger_++;
      TouchPoint t{fingerIds_[key], p};
      if (ev.type == SDL_FINGERUP) {
        touches_.erase(key);
        fingerIds_.erase(key);
        if (fingerIds_.empty()) nextFinger_ = 0;
      } else {
        // Every finger that goes down is noted here, even if it stays; Poll uses the note only
        // when the finger is already gone.
        if (ev.type == SDL_FINGERDOWN) lifted_.push_back(t);
        touches_[key] = t;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(ev.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (int b = JoystickButtonForController(ev.cbutton.button); b >= 0)
        Press(Control::Joystick(b), ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Nothing stays held behind the player's back.
        held_.reset();
        if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
        relative_ = false;
      }
      break;
    default:
      break;
  }
}

void DeviceInput::ReadControllers(DeviceState& s) const {
  // Merge keeps the stronger value, so last frame's readings must be cleared or they would stick.
  s.axes.fill(0);
  // Axis numbers start at 1 and the array at 0, so axis 1 is stored in s.axes[0].
  auto axis = [&](int n, float v) { Merge(s.axes[static_cast<std::size_t>(n - 1)], v); };
  for (const auto& entry : controllers_) {
    // A named local, not a structured binding: clang 14 cannot capture those.
    SDL_GameController* c = entry.second;
    auto raw = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
    auto button = [&](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(c, b) != 0;
    };
    const float lt = TriggerValue(raw(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    const float rt = TriggerValue(raw(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    axis(1, StickValue(raw(SDL_CONTROLLER_AXIS_LEFTX)));
    // Keeps SDL's sign, positive for down, whereas the D-pad's axis 7 is positive for up.
    axis(2, StickValue(raw(SDL_CONTROLLER_AXIS_LEFTY)));
    // Both triggers share this axis: left 1 and right 0.25 give 0.75, and two full pulls cancel
    // out. Axes 9 and 10 carry each one alone.
    axis(3, lt - rt);
    axis(4, StickValue(raw(SDL_CONTROLLER_AXIS_RIGHTX)));
    axis(5, StickValue(raw(SDL_CONTROLLER_AXIS_RIGHTY)));
    axis(6, static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)));
    axis(7, static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
    axis(9, lt);
    axis(10, rt);
  }
}

void DeviceInput::Poll(DeviceState& state) {
  // Taps are joined in before they are cleared, so a short press lasts for exactly one poll and a
  // held control stays down.
  state.down = held_ | tapped_;
  tapped_.reset();
  ReadControllers(state);
  state.mousePosition = mouse_;
  state.mouseScroll = scroll_;
  scroll_ = {0, 0};
  state.touches.clear();
  for (const auto& [key, t] : touches_) state.touches.push_back(t);
  // A finger that came and went between two polls is there for one poll.
  for (const TouchPoint& t : lifted_)
    if (std::none_of(state.touches.begin(), state.touches.end(),
                     [&](const TouchPoint& o) { return o.fingerId == t.fingerId; }))
      state.touches.push_back(t);
  lifted_.clear();
}

}  // namespace zarn::window
