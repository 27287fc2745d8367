#include "platform/window/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "platform/audio/AudioService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/render/Display.h"
#include "platform/render/RenderService.h"
#include "platform/replay/Demo.h"
#include "platform/scenario/Scenario.h"
#include "platform/window/DeviceInput.h"
#include "platform/window/GrayboxRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/UiOverlay.h"
#include "platform/window/VideoOverlay.h"

namespace zarn::window {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Frames after which a screenshot run shows its progress in the window.
constexpr int kScreenshotPreviewEvery = 15;
// Longest frame the game is told about: a stall (a drag of the window, a
// debugger) must not throw the player through a wall.
constexpr double kMaxFrameTime = 0.1;
}  // namespace

FrontEnd::FrontEnd(Engine& engine, const WindowOptions& options)
    : engine_(engine),
      window_(options),
      renderer_(std::make_unique<GrayboxRenderer>()),
      video_(std::make_unique<VideoOverlay>()),
      overlay_(std::make_unique<UiOverlay>(window_.sdl(), window_.glContext(), ZARN_UI_FONT)),
      input_(std::make_unique<DeviceInput>(window_.sdl())) {
  SyncScreenSize();
}

FrontEnd::~FrontEnd() = default;

void FrontEnd::UseDevices(bool on) {
  if (InputService* in = InputService::tryGet()) in->SetSource(on ? input_.get() : nullptr);
}

void FrontEnd::SyncScreenSize() {
  // The window's real size is what the game lays itself out for. Written
  // straight into the display state: it is not a change the game asked for.
  const int w = window_.width(), h = window_.height();
  if (RenderService* rs = RenderService::tryGet()) {
    rs->display().current.width = w;
    rs->display().current.height = h;
    rs->display().fullScreen = window_.fullScreen();
  }
  appliedW_ = w;
  appliedH_ = h;
  appliedFull_ = window_.fullScreen();
}

void FrontEnd::ApplyDisplaySettings(bool resizeWindow) {
  if (!resizeWindow) {
    SyncScreenSize();
    return;
  }
  const Resolution r = Display::currentResolution();
  const bool full = Display::fullScreen();
  if (r.width == appliedW_ && r.height == appliedH_ && full == appliedFull_) return;
  window_.SetSize(r.width, r.height, full);
  SyncScreenSize();
}

bool FrontEnd::PumpEvents() {
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) open = false;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      SyncScreenSize();
    input_->Handle(ev);
  }
  return open;
}

void FrontEnd::Render() {
  const int w = window_.width(), h = window_.height();
  const auto t0 = Clock::now();
  CollectGraybox(engine_, h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f, frame_);
  const auto t1 = Clock::now();
  renderer_->Draw(frame_, w, h, static_cast<float>(engine_.time().unscaledTime));
  video_->Draw(engine_, w, h);
  overlay_->Draw(engine_, w, h);
  const auto t2 = Clock::now();
  times_.collect = Seconds(t1 - t0);
  times_.draw = Seconds(t2 - t1);
}

bool FrontEnd::Screenshot(const std::string& file, std::string* error) {
  return WritePng(file, ReadFramebuffer(window_.width(), window_.height()), error);
}

int Play(const PlayOptions& o) {
  if (std::string why = MissingDisplayReason(); !why.empty()) {
    std::cerr << "zarn: " << why << '\n';
    return 4;
  }
  EngineConfig config = o.engine;
  config.headless = false;
  // The store as this session finds it, before the game writes to it.
  const std::string prefsAtStart = o.record.empty() ? "" : ReadPrefsText(config.dataDir);
  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(config);
  } catch (const ContentError& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 3;
  }
  const bool shooting = !o.screenshot.empty();
  WindowOptions wo;
  const Resolution r = Display::currentResolution();
  wo.width = o.width > 0 ? o.width : r.width;
  wo.height = o.height > 0 ? o.height : r.height;
  // A screenshot has the size asked for, so it is windowed unless told otherwise.
  wo.fullScreen = o.fullScreen.value_or(shooting ? false : Display::fullScreen());
  wo.vsync = !shooting;
  std::unique_ptr<FrontEnd> front;
  try {
    front = std::make_unique<FrontEnd>(*engine, wo);
  } catch (const NoDisplay& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 4;
  } catch (const std::exception& e) {
    std::cerr << "zarn: cannot draw in this window: " << e.what() << '\n';
    return 4;
  }

  // Screenshots are silent: a test machine has no speakers to spare.
  if (o.sound && !shooting)
    if (AudioService* audio = AudioService::tryGet()) {
      try {
        audio->SetOutput(std::make_unique<SdlAudioBackend>(config.contentDir));
      } catch (const std::exception& e) {
        log::Warn(std::string(e.what()) + ": playing on without sound");
      }
    }

  std::unique_ptr<DemoRecorder> recorder;
  if (!o.record.empty()) {
    try {
      recorder = std::make_unique<DemoRecorder>(o.record, RecordedLanguage(config.language),
                                                prefsAtStart, Display::resolutions());
    } catch (const ContentError& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      return 3;
    }
  }
  // Every frame goes through here, so that a demo holds each one.
  auto step = [&](double dt) {
    if (recorder) recorder->BeginFrame(dt);
    engine->Step(dt);
    if (recorder)
      if (auto line = recorder->EndFrame(*engine)) std::cout << *line << '\n';
  };

  // A scenario plays at fixed steps of the game's frame rate, in real time
  // unless a screenshot is wanted; its steps feed the scripted input, and
  // the devices take over once it has ended.
  std::unique_ptr<scenario::Runner> runner;
  int scenarioWait = 0;
  int code = 0;
  if (!o.scenario.empty()) {
    try {
      runner = std::make_unique<scenario::Runner>(*engine, scenario::Script::Load(o.scenario), 60);
    } catch (const scenario::Malformed& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      return 2;
    }
    front->UseDevices(false);
    scenarioWait = runner->Advance();
  }
  // In front of whichever source drives the game now.
  if (recorder)
    if (InputService* in = InputService::tryGet()) recorder->Attach(*in);
  auto endScenario = [&] {
    if (!runner) return;
    if (runner->exitCode() != 0) {
      std::cerr << "zarn: " << runner->message() << '\n';
      code = runner->exitCode();
    } else {
      std::cout << "scenario passed: " << runner->expectsChecked() << " expects held" << std::endl;
    }
    runner.reset();
    front->UseDevices(true);
    if (recorder)
      if (InputService* in = InputService::tryGet()) recorder->Attach(*in);
  };
  if (runner && scenarioWait < 0) endScenario();
  auto scenarioFrame = [&] {
    if (!runner) return;
    if (--scenarioWait <= 0) scenarioWait = runner->Advance();
    if (scenarioWait < 0) endScenario();
  };

  auto last = Clock::now();
  bool vsync = wo.vsync;
  while (!engine->quitRequested()) {
    if (!front->PumpEvents()) break;
    const int target = engine->time().targetFrameRate;
    if (runner && !shooting) {
      const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / 60));
      auto now = Clock::now();
      if (now < due) SDL_Delay(static_cast<Uint32>(Seconds(due - now) * 1000));
      last = Clock::now();
      step(1.0 / 60);
      scenarioFrame();
      front->ApplyDisplaySettings(true);
      front->Render();
      front->Present();
      continue;
    }
    if (shooting) {
      // Fixed steps, so that the picture is the same on every machine.
      step(runner ? 1.0 / 60 : 1.0 / (target > 0 ? target : 60));
      scenarioFrame();
      if (code != 0) break;
      front->ApplyDisplaySettings(false);
      const bool due = engine->time().unscaledTime + 1e-9 >= o.at;
      if (due || engine->time().frameCount % kScreenshotPreviewEvery == 0) front->Render();
      if (due) {
        std::string error;
        if (!front->Screenshot(o.screenshot, &error)) {
          std::cerr << "zarn: " << error << '\n';
          code = 5;
        }
        break;
      }
      front->Present();
      continue;
    }
    // Uncapped games follow the display's refresh; capped ones pace themselves.
    if (vsync != (target <= 0)) {
      vsync = target <= 0;
      front->window().SetVsync(vsync);
    }
    auto now = Clock::now();
    if (target > 0) {
      const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / target));
      if (now < due) {
        SDL_Delay(static_cast<Uint32>(Seconds(due - now) * 1000));
        while ((now = Clock::now()) < due) {
        }
      }
    }
    const double dt = std::min(Seconds(now - last), kMaxFrameTime);
    last = now;
    step(dt);
    front->ApplyDisplaySettings(true);
    front->Render();
    front->Present();
  }
  if (recorder) {
    code = recorder->Finish(code);
    recorder.reset();
  }
  front.reset();
  engine.reset();
  SDL_Quit();
  return code;
}

}  // namespace zarn::window
