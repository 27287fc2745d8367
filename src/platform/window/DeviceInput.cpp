#include "platform/window/DeviceInput.h"

#include <SDL.h>

#include "platform/core/Engine.h"

namespace zarn::window {

struct DeviceInput::Impl {
  Engine& engine;
  SDL_Window* window;
};

DeviceInput::DeviceInput(Engine& engine, SDL_Window* window)
    : impl_(std::make_unique<Impl>(Impl{engine, window})) {}

DeviceInput::~DeviceInput() = default;

void DeviceInput::Handle(const SDL_Event& /*event*/) {}

}  // namespace zarn::window
