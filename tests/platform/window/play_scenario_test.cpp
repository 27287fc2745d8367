// `zarn play --scenario` under a private Xvfb: the scenario drives the
// player in the window and the screenshot is taken during it; a failing
// step fails the run with its one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/Fixtures.h"
#include "TestPaths.h"
#include "Xvfb.h"
#include "platform/window/Screenshot.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
// Each test starts the built program as a child process on the fixture's own X display and judges
// it from outside, by its exit code, its output and the PNG it leaves. Play puts the command line
// together, and the files a run writes go to the test's temporary directory.
const fs::path kScenarios = fs::path(ZARN_TEST_DIR) / "scenarios";

class PlayScenario : public ::testing::Test {
 protected:
  // The xvfb member is already constructed when SetUp runs, so its state can be asked here.
  // Skipping in SetUp also skips the test body.
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "window tests need Xvfb: " << xvfb.why();
    dir = testing::TempDir("play-scenario");
  }
  // The scenario is a path below kScenarios, and args come last on the command line.
  testing::ProcessResult Play(const std::string& scenario, const std::string& args) {
    return testing::RunCommand(testing::WindowEnv(xvfb),
                               std::string(ZARN_EXE) +
                                   " play --quiet --width 640 --height 360 --content " +
                                   (kScenarios / "player_walk.content").string() + " --data-dir " +
                                   (dir / "data").string() + " --scenario " +
                                   (kScenarios / scenario).string() + " " + args,
                               dir / "out.txt");
  }
  testing::Xvfb xvfb;
  fs::path dir;
};

TEST_F(PlayScenario, TheScreenshotIsTakenWhileTheScenarioWalks) {
  const fs::path shot = dir / "walk.png";
  auto r = Play("player_walk.zsc", "--screenshot " + shot.string() + " --at 2");
  // The run's output is the failure message, since the child process's own error explains a bad
  // exit code best.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  window::Picture pic;
  ASSERT_TRUE(window::ReadPng(shot.string(), pic));
  EXPECT_EQ(pic.width, 640);
  EXPECT_EQ(pic.height, 360);
}

TEST_F(PlayScenario, AFailingStepEndsTheRunWithItsLine) {
  auto r = Play("fail/walk_to_missing.zsc", "--screenshot " + (dir / "x.png").string() + " --at 5");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // Matching from the file name on leaves out the folder, which differs between machines.
  EXPECT_NE(r.output.find("walk_to_missing.zsc:4: walk-to failed: no object name:Nowhere"),
            std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace zarn
