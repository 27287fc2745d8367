// A demo recorded in the window replays headless to the same state: the
// hashes `zarn play --record` wrote every second are the ones `zarn run
// --replay` finds.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/Fixtures.h"
#include "TestPaths.h"
#include "Xvfb.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

TEST(DemoInTheWindow, ReplaysHeadlessToTheSameHashes) {
  testing::Xvfb xvfb;
  if (!xvfb.ok()) GTEST_SKIP() << "window tests need Xvfb: " << xvfb.why();
  const fs::path dir = testing::TempDir("demo-window");
  const fs::path demo = dir / "title.demo";
  const std::string scenario = (fs::path(ZARN_TEST_DIR) / "demos" / "title_menu.zsc").string();
  auto rec = testing::RunCommand(
      testing::WindowEnv(xvfb),
      std::string(ZARN_EXE) + " play --quiet --lang en --width 640 --height 360 --data-dir " +
          (dir / "data").string() + " --scenario " + scenario + " --record " + demo.string() +
          " --screenshot " + (dir / "end.png").string() + " --at 25",
      dir / "record.txt");
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  EXPECT_NE(rec.output.find("state at 25 s: "), std::string::npos) << rec.output;

  auto replay = testing::RunCommand(
      {}, std::string(ZARN_EXE) + " run --quiet --no-transcript --replay " + demo.string(),
      dir / "replay.txt");
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_NE(replay.output.find("replay matched: 25 hashes"), std::string::npos) << replay.output;
}

}  // namespace
}  // namespace zarn
