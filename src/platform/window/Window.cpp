/*
 * Opens an SDL window and its OpenGL context in a fixed order: environment check, SDL video,
 * context attributes, window, context, make current. A missing display, window or context ends in
 * NoDisplay. The other methods act on the window and context that the constructor left behind.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/window/GL.h"

namespace zarn::window {

namespace {
[[noreturn]] void Fail(const std::string& what) {
  throw NoDisplay(what + ": " + SDL_GetError());
}

void InitVideoOnce() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Mouse look needs relative motion; warping keeps it working under Xvfb
  // and remote desktops that have no raw input.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
  // With 0, SDL does not ask an X11 compositor to step aside for the window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display to open a window on");
}
}  // namespace

std::string MissingDisplayReason() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v;
  };
  // A forced driver counts by itself, since some SDL drivers need no display.
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
  return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

Window::Window(const WindowOptions& o) : fullScreen_(o.fullScreen) {
  if (std::string why = MissingDisplayReason(); !why.empty()) throw NoDisplay(why);
  InitVideoOnce();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) Fail("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // A constructor that throws gets no destructor call, so the window has to be released here.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    Fail("the display has no OpenGL 3.3 core context");
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, and glGetString needs one too, so both
  // follow SDL_GL_MakeCurrent.
  SetVsync(o.vsync);
  if (const auto* r = glGetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(r);
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

// On a high-DPI display this can exceed the size asked for: at a scale of 2, a 1280x720 window may
// report 2560 here.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// Leaves full screen before resizing, so that the size reaches the ordinary window. In full screen
// the size is ignored, and a zero or negative size changes only the mode.
void Window::SetSize(int width, int height, bool fullScreen) {
  if (fullScreen != fullScreen_) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullScreen_ = fullScreen;
  }
  if (!fullScreen && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void Window::SetVsync(bool on) {
  // Adaptive vsync first; drivers without it fall back to plain vsync.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace zarn::window
