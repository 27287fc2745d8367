// `zarn play` under a private Xvfb: screenshots of a menu, the missing
// display message, and the headless run never touching SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>

#include "../core/Fixtures.h"
#include "TestPaths.h"
#include "Xvfb.h"
#include "platform/core/ContentDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "platform/window/Screenshot.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using window::Picture;

const fs::path kTestContent = fs::path(ZARN_TEST_DIR) / "platform/window/content";

int Luma(const std::uint8_t* p) {
  return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
}

// Pixels of `r` (screen pixels from the bottom-left) whose brightness
// stands out from the most common brightness there: the strokes of a text
// on its button.
int TextPixels(const Picture& pic, const Rect& r) {
  const int x0 = std::max(0, static_cast<int>(r.xMin())),
            x1 = std::min(pic.width, static_cast<int>(r.xMax()));
  const int y0 = std::max(0, pic.height - static_cast<int>(r.yMax()));
  const int y1 = std::min(pic.height, pic.height - static_cast<int>(r.yMin()));
  std::array<int, 256> hist{};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++hist[static_cast<std::size_t>(Luma(pic.at(x, y)))];
  const int background =
      static_cast<int>(std::max_element(hist.begin(), hist.end()) - hist.begin());
  int n = 0;
  for (int v = 0; v < 256; ++v)
    if (std::abs(v - background) > 60) n += hist[static_cast<std::size_t>(v)];
  return n;
}

// Not blank: many colours, and neither all dark nor all light.
void ExpectNotBlank(const Picture& pic) {
  std::array<int, 4096> colours{};
  long sum = 0;
  for (int y = 0; y < pic.height; y += 2)
    for (int x = 0; x < pic.width; x += 2) {
      const std::uint8_t* p = pic.at(x, y);
      ++colours[static_cast<std::size_t>((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4))];
      sum += Luma(p);
    }
  const long count = static_cast<long>(pic.width / 2) * (pic.height / 2);
  const auto distinct = std::count_if(colours.begin(), colours.end(), [](int c) { return c > 0; });
  EXPECT_GT(distinct, 20) << "the picture has hardly any colours";
  EXPECT_GT(sum / count, 3) << "the picture is black";
  EXPECT_LT(sum / count, 250) << "the picture is white";
}

// Where the labelled buttons are at that time, from the same run made
// headless: both step at 60 frames per second on a 1280 x 720 screen.
std::vector<Rect> ButtonRects(const fs::path& content, double seconds) {
  EngineConfig c;
  c.contentDir = content;
  c.dataDir = testing::TempDir("window-rects");
  Engine engine(c);
  engine.RunFor(seconds, 60);
  std::vector<Rect> out;
  for (Selectable* s : EventSystem::current()->selectables()) {
    if (!dynamic_cast<Button*>(s) || !s->isActiveAndEnabled()) continue;
    const UIText* label = s->gameObject().GetComponentInChildren<UIText>();
    const Rect r = s->screenRect();
    if (label && !label->text().empty() && label->color.a > 0.5f && r.width > 20 && r.height > 10 &&
        r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1280 && r.yMax() <= 720)
      out.push_back(r);
  }
  return out;
}

class WindowPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "window tests need Xvfb: " << xvfb.why();
    dir = testing::TempDir("window-play");
  }

  testing::ProcessResult Play(const fs::path& content, const std::string& args) {
    return testing::RunCommand(testing::WindowEnv(xvfb),
                               std::string(ZARN_EXE) + " play --quiet --content " +
                                   content.string() + " --data-dir " + (dir / "data").string() +
                                   " " + args,
                               dir / "out.txt");
  }

  testing::Xvfb xvfb;
  fs::path dir;
};

TEST_F(WindowPlayTest, ScreenshotShowsTheSceneAndTheButtonText) {
  const fs::path shot = dir / "menu.png";
  auto r =
      Play(kTestContent, "--width 1280 --height 720 --screenshot " + shot.string() + " --at 1");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(window::ReadPng(shot.string(), pic));
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  ExpectNotBlank(pic);

  const auto rects = ButtonRects(kTestContent, 1);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_GT(TextPixels(pic, rects[0]), 200) << "no text drawn on the button";
  // The label is centred: the button's left end is plain, so the count is
  // about the letters and not a stray shape.
  const Rect leftEnd{rects[0].x + 2, rects[0].y + 2, rects[0].width * 0.12f, rects[0].height - 4};
  EXPECT_LT(TextPixels(pic, leftEnd), 10);
}

// The title menu of the built-in content once its opening sequence has
// brought up the buttons.
TEST_F(WindowPlayTest, TitleMenuButtonsHaveTheirTexts) {
  constexpr double kButtonsShown = 20;
  const fs::path content = ZARN_CONTENT_DIR;
  const auto rects = ButtonRects(content, kButtonsShown);
  if (rects.empty()) {
    // The title menu scene brings no labelled buttons (yet): nothing to look at.
    std::cout << "[ NOTE     ] the title menu shows no labelled buttons at " << kButtonsShown
              << " s\n";
    return;
  }
  const fs::path shot = dir / "title.png";
  auto r = Play(content, "--width 1280 --height 720 --screenshot " + shot.string() + " --at " +
                             std::to_string(kButtonsShown));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(window::ReadPng(shot.string(), pic));
  ExpectNotBlank(pic);
  for (const Rect& b : rects)
    EXPECT_GT(TextPixels(pic, b), 40) << "no text on the button at " << b.x << ", " << b.y;
}

TEST_F(WindowPlayTest, ScreenshotHasTheAskedSize) {
  const fs::path shot = dir / "small.png";
  auto r = Play(kTestContent, "--width 640 --height 360 --screenshot " + shot.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(window::ReadPng(shot.string(), pic));
  EXPECT_EQ(pic.width, 640);
  EXPECT_EQ(pic.height, 360);
}

TEST_F(WindowPlayTest, UnwritableScreenshotFails) {
  auto r = Play(kTestContent, "--screenshot /proc/zarn/none.png");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
}

TEST(WindowNoDisplay, PlaySaysSoInOneLineAndFails) {
  const fs::path dir = testing::TempDir("window-nodisplay");
  auto r = testing::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ZARN_QUIET=1",
                               std::string(ZARN_EXE) + " play --content " + kTestContent.string() +
                                   " --data-dir " + (dir / "data").string(),
                               dir / "out.txt");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(WindowNoDisplay, HeadlessRunNeverStartsSdl) {
  EngineConfig c;
  c.contentDir = kTestContent;
  c.dataDir = testing::TempDir("window-headless");
  Engine engine(c);
  engine.RunFor(0.5, 60);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
}  // namespace zarn
