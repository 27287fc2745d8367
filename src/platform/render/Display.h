#pragma once
// The screen and graphics settings the menus change: resolution, full
// screen, quality level; and the light-probe rebuild the chapter start-ups
// ask for. Headless, they keep what was asked for; the window build applies it.
// Defaults can be given in the manifest:
//
//   "display": {"resolutions": [[1280, 720], [1920, 1080]], "current": [1280, 720],
//               "fullScreen": true, "quality": ["Low", "Medium", "High"], "qualityLevel": 2}
#include <string>
#include <vector>

namespace zarn {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Display {
 public:
  // The platform's supported resolutions, smallest first.
  [[nodiscard]] static std::vector<Resolution> resolutions();
  [[nodiscard]] static Resolution currentResolution();
  // The size of the game's screen in pixels (the camera's aspect follows it).
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  static void SetResolution(int width, int height, bool fullScreen);
  [[nodiscard]] static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  // For the window build (what the device offers) and tests.
  static void SetAvailableResolutions(std::vector<Resolution> list);
};

class QualitySettings {
 public:
  [[nodiscard]] static const std::vector<std::string>& names();
  [[nodiscard]] static int GetQualityLevel();
  // Out-of-range levels are clamped to the list.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
};

class LightProbes {
 public:
  // Rebuilds the probe structure of every loaded scene.
  static void Tetrahedralize();
  [[nodiscard]] static int tetrahedralizeCount();
};

}  // namespace zarn
