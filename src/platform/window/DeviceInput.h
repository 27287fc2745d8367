#pragma once
// Keyboard, mouse, game controllers and touches from SDL, as the input
// service's source. SDL's events arrive between polls; the source keeps the
// levels and remembers presses that came and went since the last poll, so
// that a quick tap still reads as down for one frame.
//
// Controllers use the layout the bindings are written for: buttons 0 A,
// 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder, 6 back, 7 start,
// 8 left stick, 9 right stick, 10 guide, 11-14 pad up/down/left/right,
// 15 misc, 16-19 paddles; axes 1/2 left stick (down positive), 3 left
// minus right trigger, 4/5 right stick, 6/7 pad (right and up positive),
// 9 left trigger and 10 right trigger from 0 to exactly 1.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace zarn::window {

// SDL's key and controller codes to the engine's controls; none (invalid)
// for anything the game does not know.
[[nodiscard]] Control ControlForScancode(int scancode);
[[nodiscard]] int JoystickButtonForController(int sdlButton);
// A stick (-32768..32767) or trigger (0..32767) reading as -1..1 / 0..1.
[[nodiscard]] float StickValue(int raw);
[[nodiscard]] float TriggerValue(int raw);

class DeviceInput : public InputSource {
 public:
  // Plugs itself into the running engine's input service.
  explicit DeviceInput(SDL_Window* window);
  ~DeviceInput() override;
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // Every SDL event of the frame, before the engine steps.
  void Handle(const SDL_Event& event);
  void Poll(DeviceState& state) override;

 private:
  void Press(Control c, bool down);
  [[nodiscard]] Vec2 ToScreen(float x, float y) const;  // window points, top-left origin
  void ReadControllers(DeviceState& state) const;

  SDL_Window* window_;
  std::bitset<Control::kControlCount> held_, tapped_;
  Vec2 mouse_{0, 0};
  Vec2 scroll_{0, 0};
  bool relative_ = false;
  std::map<std::int64_t, TouchPoint> touches_;
  std::vector<TouchPoint> lifted_;  // fingers that came down since the last poll
  std::map<int, _SDL_GameController*> controllers_;
  int nextFinger_ = 0;
  std::map<std::int64_t, int> fingerIds_;
};

}  // namespace zarn::window
