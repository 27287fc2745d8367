#pragma once
// `zarn play`: the running engine in a window. The front end owns the
// window, the graybox renderer and the UI overlay, and plugs the device
// input and speaker output into the engine's services; the game itself runs
// exactly as it does headless.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/window/GrayboxScene.h"
#include "platform/window/Window.h"

namespace zarn::window {

class GrayboxRenderer;
class UiOverlay;
class VideoOverlay;
class DeviceInput;

struct PlayOptions {
  EngineConfig engine;
  int width = 0;  // 0: the display settings' resolution
  int height = 0;
  std::optional<bool> fullScreen;  // empty: the display settings' choice
  std::string screenshot;          // a PNG to write, then exit
  double at = 0;                   // ... after this many seconds of engine time
  bool sound = true;
  std::string scenario;  // a scenario file played in the window (docs/scenarios.md)
  std::string record;    // a demo file to write the session into (replay/Demo.h)
};

// Runs until the window closes or the game quits. Returns the process exit
// code; errors are one line on stderr.
int Play(const PlayOptions& options);

struct FrameTimes {
  double collect = 0;  // seconds spent gathering the scene
  double draw = 0;     // ... drawing it and the UI
};

class FrontEnd {
 public:
  // The engine must outlive the front end.
  FrontEnd(Engine& engine, const WindowOptions& window);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Reads the devices; false once the window has been closed.
  bool PumpEvents();
  // Draws the current state of the engine into the back buffer.
  void Render();
  void Present() { window_.Swap(); }
  // Writes what Render drew as PNG.
  bool Screenshot(const std::string& file, std::string* error);
  // Follows resolution and full-screen changes the game made; without
  // `resizeWindow` the window keeps its size and the game is told so.
  void ApplyDisplaySettings(bool resizeWindow);

  // The devices drive the game (true), or the scripted source a scenario feeds.
  void UseDevices(bool on);

  [[nodiscard]] Window& window() { return window_; }
  [[nodiscard]] const GrayboxFrame& frame() const { return frame_; }
  [[nodiscard]] const FrameTimes& times() const { return times_; }
  [[nodiscard]] GrayboxRenderer& renderer() { return *renderer_; }
  [[nodiscard]] UiOverlay& overlay() { return *overlay_; }
  [[nodiscard]] VideoOverlay& video() { return *video_; }

 private:
  void SyncScreenSize();

  Engine& engine_;
  Window window_;
  std::unique_ptr<GrayboxRenderer> renderer_;
  std::unique_ptr<VideoOverlay> video_;
  std::unique_ptr<UiOverlay> overlay_;
  std::unique_ptr<DeviceInput> input_;
  GrayboxFrame frame_;
  FrameTimes times_;
  int appliedW_ = 0, appliedH_ = 0;
  bool appliedFull_ = false;
};

}  // namespace zarn::window
