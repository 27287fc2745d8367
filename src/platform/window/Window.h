#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context. Only
// `zarn play` and the window tests create one; headless runs never touch SDL.
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace zarn::window {

// Thrown when there is no display to open a window on, or it cannot give an
// OpenGL 3.3 core context. The message is one line, ready for the console.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool vsync = true;
  bool hidden = false;  // benchmarks draw without showing anything
  std::string title = "zarn";
};

class Window {
 public:
  // Initialises SDL's video (once per process) and opens the window.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] SDL_Window* sdl() const { return window_; }
  [[nodiscard]] void* glContext() const { return context_; }
  // Size of the drawable surface in pixels.
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] bool fullScreen() const { return fullScreen_; }
  [[nodiscard]] const std::string& renderer() const { return renderer_; }

  void SetSize(int width, int height, bool fullScreen);
  void SetVsync(bool on);
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullScreen_ = false;
  std::string renderer_;
};

// Why no window can be opened here, or empty when one can be tried: no X11
// or Wayland display named in the environment and no video driver forced.
[[nodiscard]] std::string MissingDisplayReason();

}  // namespace zarn::window
