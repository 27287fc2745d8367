/*
 * Stalls chosen frames by sleeping in a component and checks what the watchdog reports: the frame,
 * the phase and the component call that took the time. The watchdog is attached to an engine and
 * told where each frame begins and ends. Frames that load a scene are timed apart and give no
 * report.
 */
#include "platform/soak/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <thread>

#include "../core/Fixtures.h"

namespace zarn {
namespace {

// Stands for a component whose update or routine stalls the frame.
class StallingUpdate : public Component {
 public:
  int stallMs = 0;
  void OnUpdate() override {
    if (stallMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
  }
  // The wait comes first so that the sleep falls in the routines phase of a later frame and not in
  // the code that starts the routine.
  Routine Stall(int ms) {
    co_await NextFrame{};
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};
ZARN_REGISTER(StallingUpdate);

class StallingStart : public Component {
 public:
  // Sleeps while its object is being enabled, which makes the loading of its scene slow.
  void OnEnable() override { std::this_thread::sleep_for(std::chrono::milliseconds(80)); }
};
ZARN_REGISTER(StallingStart);

// The step must lie between the two calls, since they mark the time that is measured.
void Frame(Engine& e, FrameWatchdog& dog) {
  dog.BeginFrame();
  e.Step(1.0 / 60);
  dog.EndFrame();
}

TEST(FrameWatchdogTest, ASlowFrameNamesThePhaseAndTheComponentThatTookTheTime) {
  Engine engine(testing::BareConfig("watchdog"));
  FrameWatchdog& dog = FrameWatchdog::Attach(engine);
  auto& slow = engine.CreateObject("Slow").AddComponent<StallingUpdate>();
  // A quick frame first: it must give no report, and it makes the slow one frame 2.
  Frame(engine, dog);
  slow.stallMs = 80;
  Frame(engine, dog);
  slow.stallMs = 0;
  ASSERT_EQ(dog.reports().size(), 1u);
  const FrameWatchdog::Report& r = dog.reports()[0];
  EXPECT_EQ(r.frame, 2);
  ASSERT_FALSE(r.phases.empty());
  EXPECT_EQ(r.phases[0].first, "OnUpdate");
  ASSERT_FALSE(r.calls.empty());
  EXPECT_EQ(r.calls[0].first, "/Slow:StallingUpdate OnUpdate");
  const std::string line = r.Line();
  EXPECT_NE(line.find("slow frame 2 at "), std::string::npos) << line;
  EXPECT_NE(line.find("/Slow:StallingUpdate OnUpdate"), std::string::npos) << line;

  slow.StartRoutine(slow.Stall(70));
  // Two frames take the routine past its NextFrame. Only one of them sleeps, so one report is
  // added.
  Frame(engine, dog);
  Frame(engine, dog);
  ASSERT_EQ(dog.reports().size(), 2u);
  EXPECT_EQ(dog.reports()[1].phases[0].first, "routines");
  EXPECT_EQ(dog.reports()[1].calls[0].first, "/Slow:StallingUpdate routine");
  // In seconds; sleep_for never returns early, so this lower bound holds on a busy machine too.
  EXPECT_GE(dog.longest(), 0.07);
}

TEST(FrameWatchdogTest, AFrameThatLoadsASceneIsNotReported) {
  auto config = testing::BareConfig("watchdog-load");
  testing::WriteFile(config.contentDir / "scenes" / "build.json",
                     R"({"scenes": ["Base", "Slow"]})");
  testing::WriteFile(config.contentDir / "scenes" / "Base.json", R"({"objects": []})");
  testing::WriteFile(config.contentDir / "scenes" / "Slow.json",
                     R"({"objects": [{"name": "S", "components": [{"type": "StallingStart"}]}]})");
  Engine engine(config);
  FrameWatchdog& dog = FrameWatchdog::Attach(engine);
  Frame(engine, dog);
  engine.scenes().Load("Slow", LoadMode::Immediate);
  Frame(engine, dog);
  ASSERT_TRUE(engine.scenes().IsLoaded("Slow"));
  EXPECT_TRUE(dog.reports().empty());
  // The 80 ms are kept, but under the figure for frames with loads.
  EXPECT_GE(dog.longestWithLoads(), 0.08);
}

TEST(FrameWatchdogTest, NothingIsMeasuredOnceTheWatchdogIsGone) {
  {
    Engine engine(testing::BareConfig("watchdog-gone"));
    FrameWatchdog::Attach(engine);
    EXPECT_NE(ActiveFrameProbe(), nullptr);
  }
  // The probe pointer is global, so it must be cleared when the engine goes, or it would point at
  // a watchdog that no longer exists.
  EXPECT_EQ(ActiveFrameProbe(), nullptr);
}

}  // namespace
}  // namespace zarn
