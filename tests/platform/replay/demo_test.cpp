#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../GameFixture.h"
#include "platform/replay/Demo.h"
#include "platform/replay/StateHash.h"
#include "platform/ui/RectTransform.h"

namespace zarn::testing {
namespace {

TEST(DemoChanges, RoundTripEveryKindOfInputExactly) {
  DemoInput a;
  DemoInput b;
  b.screenWidth = 1920;
  b.screenHeight = 1080;
  b.fullScreen = true;
  b.devices.down.set(5);
  b.devices.axes[3] = 0.1f;  // not exact in decimal: the file must keep every bit
  b.devices.mousePosition = {640.25f, 1.0f / 3};
  b.devices.mouseScroll = {0, -2};
  b.devices.touches = {{7, {10, 20}}, {8, {30.5f, 40}}};
  const std::string tokens = DemoChanges(a, b);
  DemoInput c;
  ApplyDemoChanges(tokens, c);
  EXPECT_EQ(DemoChanges(b, c), "") << tokens;
  EXPECT_EQ(c.devices.axes[3], 0.1f);

  // Only what changed is written: a release and a lifted finger.
  DemoInput d = c;
  d.devices.down.reset(5);
  d.devices.touches.clear();
  EXPECT_EQ(DemoChanges(c, d), "-5 t:");
  ApplyDemoChanges("-5 t:", c);
  EXPECT_EQ(DemoChanges(d, c), "");
}

TEST(DemoChanges, RejectsWhatDoesNotParse) {
  for (const char* bad : {"+99999", "a40:0x1p+0", "m:1", "q:3", "t:1,2", "s:1,2", "+x"}) {
    DemoInput in;
    EXPECT_THROW(ApplyDemoChanges(bad, in), std::invalid_argument) << bad;
  }
}

std::filesystem::path TempFile(const std::string& name, const std::string& text) {
  const auto p = std::filesystem::temp_directory_path() /
                 ("zarn-demo-test-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(p) << text;
  return p;
}

TEST(DemoLoad, NamesTheFileAndLineOfAFault) {
  struct Case {
    const char* text;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"not a demo\n", ":1: not a zarn demo"},
      {"zarn-demo 1\nf 0x1p-6\nf zz\n", ":3: not a number"},
      {"zarn-demo 1\nh 1 0123456789abcdef\n", ":2: a hash before the first frame"},
      {"zarn-demo 1\nf 0x1p-6\nh 1 12\n", ":3: a hash is 16 hex digits"},
      {"zarn-demo 1\nf 5\n", ":2: a frame's length"},
      {"zarn-demo 1\nf 0x1p-6 +1 bogus\n", ":2: unknown token: bogus"},
      {"zarn-demo 1\nlang en_US\n", ":2: expected a quoted string"},
      {"zarn-demo 1\nwho knows\n", ":2: unknown line"},
  };
  for (const Case& c : cases) {
    const auto file = TempFile("bad.demo", c.text);
    try {
      (void)Demo::Load(file);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string() + c.says), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
  }
}

TEST(SecondMarks, EachWholeSecondOnceAfterTheFrameThatReachesIt) {
  SecondMarks marks;
  std::vector<int> seen;
  double t = 0;
  for (int frame = 0; frame < 185; ++frame) {
    t += 1.0 / 60;
    if (auto s = marks.Reached(t)) seen.push_back(*s);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // A long frame passes several seconds: the hash is of the one it reached first.
  EXPECT_EQ(marks.Reached(6.5), 4);
  EXPECT_EQ(marks.Reached(6.6), std::nullopt);
  EXPECT_EQ(marks.Reached(7.0), 7);
}

// A session recorded from the title menu with keys and clicks, then played
// back into a fresh engine: the same state every second, and a demo whose
// input was changed is caught at the first second it shows.
class DemoReplay : public GameFixture {
 protected:
  void SetUp() override {}

  std::filesystem::path Record(const std::string& name) {
    // Not Start(): its first frame would go unrecorded, and the replay, which
    // plays every frame from a fresh engine, would run one frame behind.
    engine = std::make_unique<Engine>(BaseConfig("en_US", Name()));
    const auto file = std::filesystem::temp_directory_path() /
                      ("zarn-demo-" + std::to_string(::getpid()) + "-" + name);
    DemoRecorder rec(file, "en_US", "", Display::resolutions());
    rec.Attach(*InputService::tryGet());
    ScriptedInput& in = InputService::tryGet()->scripted();
    for (int frame = 1; frame <= 60 * 24; ++frame) {
      if (frame == 60 * 21) in.Tap(*ParseControl("down"));
      if (frame == 60 * 22) {
        in.SetMousePosition(
            RectTransform::ScreenRectOf(*MenuObject("/Canvas/MainButtons/Play")).center());
        in.Tap(Control::Mouse(0));
      }
      rec.BeginFrame(kFrame);
      engine->Step(kFrame);
      (void)rec.EndFrame(*engine);
    }
    std::string error;
    EXPECT_TRUE(rec.Close(&error)) << error;
    engine.reset();
    return file;
  }

  ReplayOutcome Replay(const Demo& demo) {
    EngineConfig config = BaseConfig(demo.language, Name() + "-replay");
    WriteDemoPrefs(demo, config.dataDir);
    engine = std::make_unique<Engine>(config);
    return PlayDemo(*engine, demo, [](const std::string&) {});
  }
};

TEST_F(DemoReplay, PlaysBackToTheRecordedHashes) {
  const auto file = Record("same.demo");
  const Demo demo = Demo::Load(file);
  EXPECT_EQ(demo.frames.size(), 60u * 24);
  const ReplayOutcome r = Replay(demo);
  EXPECT_TRUE(r.matched) << r.message;
  EXPECT_EQ(r.checks, 24);
  std::filesystem::remove(file);
}

TEST_F(DemoReplay, SaysAtWhichSecondAnAlteredDemoGoesAnotherWay) {
  const auto file = Record("altered.demo");
  Demo demo = Demo::Load(file);
  // The click on Play at 22 s left out: the same game until the menu reacts,
  // in the frame of the click, the one whose state is the hash at 22 s.
  for (Demo::Frame& f : demo.frames)
    if (f.changes.find("m:") != std::string::npos) {
      f.changes.clear();
      break;
    }
  const ReplayOutcome r = Replay(demo);
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(r.checks, 22) << r.message;
  EXPECT_NE(r.message.find("replay diverges at 22 s"), std::string::npos) << r.message;
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace zarn::testing
