// Per-frame cost of drawing, under a private Xvfb with Mesa's software
// OpenGL: the title menu of the built-in content once its buttons are up,
// and a graybox scene of 2,000 shapes. Each iteration gathers the scene,
// draws it and the UI, and waits for the drawing to finish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/platform/window/Xvfb.h"
#include "platform/core/Core.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/GL.h"
#include "platform/window/GrayboxRenderer.h"
#include "platform/window/UiOverlay.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

// The lambda runs on the first call and its result is kept, so both benchmarks share one X server.
// The object is never deleted and lasts until the process ends. The environment is changed only if
// the server came up, and it must be set before a window is opened; callers check ok() first.
testing::Xvfb* Server() {
  static auto* x = [] {
    auto* s = new testing::Xvfb();
    if (s->ok()) {
      setenv("DISPLAY", s->display().c_str(), 1);
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    return s;
  }();
  return x;
}

// The directory stays after the run, and a later run with the same name uses it again;
// create_directories accepts one that already exists.
fs::path DataDir(const char* name) {
  auto d = fs::temp_directory_path() / (std::string("zarn-bench-window-") + name);
  fs::create_directories(d);
  return d;
}

// The list opens with the camera and the sun, so every later object can start with a comma and a
// count of 0 still gives valid JSON.
std::string GrayboxScene(int count) {
  std::string objects =
      R"({"name": "Cam", "tag": "MainCamera", "position": [0, 12, -30], "rotation": [20, 0, 0],
          "components": [{"type": "Camera", "farClipPlane": 150}]},
         {"name": "Sun", "rotation": [50, 30, 0],
          "components": [{"type": "Light", "lightType": "Directional"}]})";
  const char* shapes[] = {"box", "sphere", "capsule", "plane", "cylinder"};
  // Lamps stand at x = -30, -10, 10 and 30.
  for (int i = 0; i < 4; ++i)
    objects += R"(, {"name": "Lamp)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(-30 + 20 * i) +
               R"(, 3, 10], "components": [{"type": "Light", "lightType": "Point", "range": 15}]})";
  const int side = 50;
  for (int i = 0; i < count; ++i) {
    // Shapes fill rows of 50 centred near x = 0. Shape 107 gets x = 7 - 25 = -18 and z = 2, so it
    // stands at (-27, 0.5, 3) and is a capsule (107 % 5 = 2).
    const int x = i % side - side / 2, z = i / side;
    objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(x * 1.5) + ", 0.5, " + std::to_string(z * 1.5) +
               R"(], "components": [{"type": "MeshRenderer", "shape": ")" + shapes[i % 5] +
               R"(", "materials": [{"color": [0.6, 0.5, 0.4]}]}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

// The loop never calls engine.Step, so stepping costs stay out of the result. The front end is
// local and holds to the engine, which the caller must keep alive until this returns.
void Draw(benchmark::State& state, Engine& engine) {
  window::WindowOptions wo;
  // With vsync on, waiting for the display could be counted as drawing time.
  wo.vsync = false;
  window::FrontEnd front(engine, wo);
  double collect = 0, draw = 0;
  for (auto _ : state) {
    front.PumpEvents();
    front.Render();
    // OpenGL may queue commands, so without this an iteration could end before its drawing was
    // done.
    glFinish();
    collect += front.times().collect;
    draw += front.times().draw;
    front.Present();
  }
  const auto n = static_cast<double>(state.iterations());
  // Sums become a mean per frame in milliseconds: 0.5 s over 100 iterations gives 5.
  state.counters["collect_ms"] = collect / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  // Shape and text counts are read once after the loop, so they describe the last frame.
  state.counters["shapes"] = static_cast<double>(front.frame().shapeCount());
  state.counters["texts"] = front.overlay().stats().texts;
  state.SetLabel(front.window().renderer());
}

void BM_DrawTitleMenu(benchmark::State& state) {
  if (!Server()->ok()) {
    // SkipWithError doesn't leave the function, hence the return.
    state.SkipWithError(("no Xvfb: " + Server()->why()).c_str());
    return;
  }
  log::SetQuiet(true);
  EngineConfig c;
  c.dataDir = DataDir("title");
  c.headless = false;
  Engine engine(c);
  engine.RunFor(20, 60);  // the opening sequence has brought up the buttons
  Draw(state, engine);
}
BENCHMARK(BM_DrawTitleMenu)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_DrawGraybox2000(benchmark::State& state) {
  if (!Server()->ok()) {
    state.SkipWithError(("no Xvfb: " + Server()->why()).c_str());
    return;
  }
  log::SetQuiet(true);
  EngineConfig c;
  c.dataDir = DataDir("graybox");
  c.loadBaseScene = false;
  Engine engine(c);
  // Building, parsing and loading the scene happen before the timed loop in Draw.
  engine.scenes().LoadFromJson("Graybox", Json::parse(GrayboxScene(2000)), "Graybox.json");
  engine.Step(1.0 / 60);
  Draw(state, engine);
}
BENCHMARK(BM_DrawGraybox2000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace zarn
