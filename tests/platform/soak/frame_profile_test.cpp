// The frame profile behind `zarn run --profile`: one record per stepped
// frame, split by subsystem, the scene loads marked, the probe before it
// still served, and the picture and its figures written side by side.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../core/Fixtures.h"
#include "platform/profile/FrameProfile.h"

namespace zarn {
namespace {

// A script that takes a little time in its update and in a routine, so the
// split has something to show.
class Busy : public Component {
 public:
  void OnStart() override { StartRoutine(Loop()); }
  void OnUpdate() override { Spin(); }
  static void Spin() {
    volatile double x = 1;
    for (int i = 0; i < 2000; ++i) x = x * 1.0000001 + 1e-9;
  }
  Routine Loop() {
    for (;;) {
      Spin();
      co_await NextFrame();
    }
  }
};
ZARN_REGISTER(Busy);

// Counts what reaches the probe the profile sits in front of.
class CountingProbe : public FrameProbe {
 public:
  void PhaseEnd(const char*) override { ++phases; }
  void Call(const Component&, const char*, double) override { ++calls; }
  int phases = 0, calls = 0;
};

const char* kBase = R"({"objects": [{"name": "Worker", "components": [{"type": "Busy"}]}]})";
const char* kYard = R"({"objects": [{"name": "Shed"}]})";

class FrameProfileTest : public ::testing::Test {
 protected:
  // Declared first, so it runs last: no test leaves a probe behind.
  struct ProbeReset {
    ~ProbeReset() { SetFrameProbe(nullptr); }
  } reset;
  CountingProbe before;
  FrameProfileTest()
      : content(testing::MakeContent("profile", {{"Base", kBase}, {"Yard", kYard}})),
        engine(Config()) {}
  EngineConfig Config() {
    EngineConfig c;
    c.contentDir = content;
    c.dataDir = testing::TempDir("profile-data");
    return c;
  }
  void Frames(FrameProfile& p, int n) {
    for (int i = 0; i < n; ++i) {
      p.BeginFrame();
      engine.Step(1.0 / 60);
      p.EndFrame();
    }
  }
  std::filesystem::path content;
  Engine engine;
};

TEST_F(FrameProfileTest, EveryFrameSplitByItsSubsystemsWithTheLoadsMarked) {
  SetFrameProbe(&before);
  FrameProfile& p = FrameProfile::Attach(engine);
  EXPECT_EQ(ActiveFrameProbe(), &p);
  Frames(p, 10);
  SceneManager::LoadScene("Yard");
  Frames(p, 5);
  SceneManager::UnloadSceneAsync("Yard");
  Frames(p, 30);

  ASSERT_EQ(p.frames().size(), 45u);
  int loadFrames = 0;
  for (std::size_t i = 0; i < p.frames().size(); ++i) {
    const FrameProfile::Frame& f = p.frames()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(f.frame, static_cast<int>(i) + 1);
    EXPECT_NEAR(f.time, (i + 1) / 60.0, 1e-9);
    double parts = 0;
    for (double s : f.parts) parts += s;
    EXPECT_GT(f.parts[static_cast<std::size_t>(Subsystem::Logic)], 0);
    EXPECT_GT(f.parts[static_cast<std::size_t>(Subsystem::Routines)], 0);
    EXPECT_LE(parts, f.total);
    loadFrames += f.load;
  }
  ASSERT_EQ(p.loads().size(), 2u);
  EXPECT_EQ(p.loads()[0].scene, "Yard");
  EXPECT_FALSE(p.loads()[0].unload);
  EXPECT_EQ(p.loads()[0].frame, 11) << "the load arrives in the frame after it was asked";
  EXPECT_TRUE(p.loads()[1].unload);
  EXPECT_EQ(loadFrames, 2);
  EXPECT_TRUE(p.frames()[10].load);
  // The probe that was there before sees every phase still.
  EXPECT_GE(before.phases, 45 * 10) << "ten phases a frame, two more a physics step";
  EXPECT_GT(before.calls, 0);
}

TEST_F(FrameProfileTest, WritesThePictureAndItsFiguresBesideIt) {
  FrameProfile& p = FrameProfile::Attach(engine);
  SceneManager::LoadScene("Yard");
  Frames(p, 20);
  const auto dir = testing::TempDir("profile-out");
  const auto png = dir / "run \"one\".png";
  p.Write(png, "a \"quoted\" title");

  std::ifstream image(png, std::ios::binary);
  char magic[8] = {};
  image.read(magic, 8);
  EXPECT_EQ(std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8), 0);

  const auto json = FrameProfile::JsonBeside(png);
  EXPECT_EQ(json.filename().string(), "run \"one\".json");
  const Json j = Json::parse(std::ifstream(json));
  EXPECT_EQ(j["title"], "a \"quoted\" title");
  ASSERT_EQ(j["frames"].size(), 20u);
  const Json& first = j["frames"][0];
  for (const char* key :
       {"frame", "time_s", "total", "logic", "physics", "navigation", "routines", "other", "load"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_EQ(first["load"], true);
  EXPECT_EQ(j["loads"][0]["scene"], "Yard");
  EXPECT_EQ(j["loads"][0]["event"], "loaded");

  EXPECT_THROW(p.Write(dir / "no such dir" / "x.png", ""), std::runtime_error);
}

TEST_F(FrameProfileTest, LeavingHandsTheProbeBack) {
  SetFrameProbe(&before);
  {
    Engine inner(testing::BareConfig("profile-inner"));
    FrameProfile::Attach(inner);
    EXPECT_NE(ActiveFrameProbe(), &before);
  }
  EXPECT_EQ(ActiveFrameProbe(), &before);
}

}  // namespace
}  // namespace zarn
