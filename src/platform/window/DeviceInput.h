#pragma once
// Keyboard, mouse, game controllers and touches from SDL, turned into what
// the engine's input service reads.
#include <memory>

union SDL_Event;
struct SDL_Window;

namespace zarn {
class Engine;
}

namespace zarn::window {

class DeviceInput {
 public:
  DeviceInput(Engine& engine, SDL_Window* window);
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // Every SDL event of the frame, before the engine steps.
  void Handle(const SDL_Event& event);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarn::window
