// The screen effects as a person sees them: `zarn play` shoots a small
// scene plainly, through the old film, and through the story's wobble
// filter switched on by its object below the camera, and the pictures are
// compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../platform/core/Fixtures.h"
#include "../platform/window/Xvfb.h"
#include "TestPaths.h"
#include "platform/window/Screenshot.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using window::Picture;

// A lit floor with a few coloured shapes; `camera` adds to the camera's
// components and children.
std::string Scene(const std::string& components, const std::string& children) {
  return R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -9], "rotation": [15, 0, 0],
     "components": [{"type": "Camera", "farClipPlane": 60})" +
         components + R"(], "children": [)" + children + R"(]},
    {"name": "Sun", "rotation": [50, -30, 0],
     "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.9}]},
    {"name": "Floor", "scale": [30, 1, 60],
     "components": [{"type": "MeshRenderer", "shape": "plane", "materials": [{"color": [0.35, 0.37, 0.33]}]}]},
    {"name": "Crate", "position": [-1.5, 0.5, 0], "rotation": [0, 30, 0],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [0.7, 0.5, 0.3]}]}]},
    {"name": "Ball", "position": [1.5, 0.75, 1], "scale": [1.5, 1.5, 1.5],
     "components": [{"type": "MeshRenderer", "shape": "sphere", "materials": [{"color": [0.2, 0.4, 0.9]}]}]},
    {"name": "Pillar", "position": [0, 1, 4],
     "components": [{"type": "MeshRenderer", "shape": "capsule", "materials": [{"color": [0.9, 0.9, 0.9]}]}]}]})";
}

struct Averages {
  double r = 0, g = 0, b = 0;
  [[nodiscard]] double luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// Mean colour of a box of the picture (fractions of its size, from the top-left).
Averages Mean(const Picture& p, double x0, double y0, double x1, double y1) {
  Averages a;
  long n = 0;
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
    for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
      const std::uint8_t* px = p.at(x, y);
      a.r += px[0];
      a.g += px[1];
      a.b += px[2];
      ++n;
    }
  a.r /= static_cast<double>(n);
  a.g /= static_cast<double>(n);
  a.b /= static_cast<double>(n);
  return a;
}

// How many pixels differ clearly between two pictures of the same size.
long Differing(const Picture& a, const Picture& b) {
  long n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
    }
  return n;
}

class ScreenEffectsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "window tests need Xvfb: " << xvfb.why();
    dir = testing::TempDir("effects-window");
  }

  Picture Shoot(const std::string& name, const std::string& scene) {
    const fs::path content = dir / name;
    testing::WriteFile(content / "scenes" / "Base.json", scene);
    testing::WriteFile(content / "scenes" / "build.json", R"({"scenes": ["Base"]})");
    const fs::path shot = dir / (name + ".png");
    auto r = testing::RunCommand(testing::WindowEnv(xvfb),
                                 std::string(ZARN_EXE) + " play --quiet --content " +
                                     content.string() + " --data-dir " + (dir / "data").string() +
                                     " --width 640 --height 360 --screenshot " + shot.string() +
                                     " --at 0.5",
                                 dir / (name + ".txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Picture pic;
    EXPECT_TRUE(window::ReadPng(shot.string(), pic)) << name;
    return pic;
  }

  testing::Xvfb xvfb;
  fs::path dir;
};

TEST_F(ScreenEffectsWindowTest, FilmIsSepiaWithDarkCornersAndTheWobbleShows) {
  const Picture plain = Shoot("plain", Scene("", ""));
  const Picture film = Shoot("film", Scene(R"(, {"type": "Film", "oldFilmShader": "OldFilm",
                           "sepiaColor": [1, 0.8, 0.55, 1], "vignetteTexture": "Vignette",
                           "vignetteAmount": 1})",
                                           ""));
  const Picture wobble =
      Shoot("wobble", Scene("", R"({"name": "Wobble", "components": [{"type": "CustomImageEffect",
                     "_material": {"name": "ScreenWobble", "_Wobble": 1}}]})"));
  const Picture off = Shoot("off", Scene("", R"({"name": "Wobble", "active": false, "components": [
                            {"type": "CustomImageEffect",
                             "_material": {"name": "ScreenWobble", "_Wobble": 1}}]})"));
  ASSERT_EQ(plain.width, 640);
  ASSERT_EQ(film.width, 640);
  ASSERT_EQ(wobble.width, 640);
  ASSERT_EQ(off.width, 640);

  // The blue ball turns brown: red above blue where it was the other way.
  const Averages ball = Mean(plain, 0.55, 0.38, 0.62, 0.5);
  const Averages sepiaBall = Mean(film, 0.55, 0.38, 0.62, 0.5);
  EXPECT_GT(ball.b, ball.r);
  EXPECT_GT(sepiaBall.r, sepiaBall.b + 10);
  // The corners darken against the middle.
  const double plainRatio =
      Mean(plain, 0, 0.8, 0.1, 1).luma() / Mean(plain, 0.45, 0.8, 0.55, 1).luma();
  const double filmRatio =
      Mean(film, 0, 0.8, 0.1, 1).luma() / Mean(film, 0.45, 0.8, 0.55, 1).luma();
  EXPECT_LT(filmRatio, plainRatio * 0.8);

  // The wobble moves and doubles the shapes; switched off by its object it
  // leaves the picture as it was.
  EXPECT_GT(Differing(plain, wobble), 500);
  EXPECT_EQ(Differing(plain, off), 0);
}

}  // namespace
}  // namespace zarn
