// The on-screen buttons' icons: each draws inside its button and looks its
// own, a button's states show on it, a misspelt icon still shows its name,
// and the built-in HUD gives every touch button an icon.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../core/Fixtures.h"
#include "TestPaths.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/window/UiIcons.h"
#include "platform/window/UiOverlay.h"
#include "platform/window/UiPainter.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

// A frame of ImGui without a window: its draw lists hold what would be drawn.
class ImGuiFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    ImGui::NewFrame();
    list = ImGui::GetBackgroundDrawList();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  [[nodiscard]] std::vector<ImDrawVert> Drawn(int from = 0) const {
    return {list->VtxBuffer.begin() + from, list->VtxBuffer.end()};
  }

  ImDrawList* list = nullptr;
};

int Alpha(const ImDrawVert& v) {
  return static_cast<int>((v.col >> IM_COL32_A_SHIFT) & 0xFF);
}
int Luma(const ImDrawVert& v) {
  const int r = (v.col >> IM_COL32_R_SHIFT) & 0xFF, g = (v.col >> IM_COL32_G_SHIFT) & 0xFF,
            b = (v.col >> IM_COL32_B_SHIFT) & 0xFF;
  return (r * 30 + g * 59 + b * 11) / 100;
}

// Positions rounded to a pixel: two icons that draw the same shape give the
// same set.
std::set<std::pair<int, int>> Shape(const std::vector<ImDrawVert>& vs) {
  std::set<std::pair<int, int>> out;
  for (const ImDrawVert& v : vs)
    out.insert({static_cast<int>(std::lround(v.pos.x)), static_cast<int>(std::lround(v.pos.y))});
  return out;
}

TEST_F(ImGuiFrame, EveryIconDrawsInsideItsSquareAndLooksItsOwn) {
  constexpr float kSide = 60;
  const ImVec2 centre{200, 200};
  std::vector<std::set<std::pair<int, int>>> shapes;
  for (const std::string_view name : window::UiIconNames()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(window::IsUiIcon(name));
    const int from = list->VtxBuffer.Size;
    ASSERT_TRUE(window::DrawUiIcon(*list, name, centre, kSide, IM_COL32(240, 240, 240, 255),
                                   IM_COL32(20, 20, 30, 255)));
    const auto vs = Drawn(from);
    ASSERT_GT(vs.size(), 8u) << "next to nothing drawn";
    // Anti-aliased edges reach a pixel past a shape.
    for (const ImDrawVert& v : vs) {
      EXPECT_LE(std::abs(v.pos.x - centre.x), kSide / 2 + 1.5f) << v.pos.x << ", " << v.pos.y;
      EXPECT_LE(std::abs(v.pos.y - centre.y), kSide / 2 + 1.5f) << v.pos.x << ", " << v.pos.y;
    }
    for (const auto& other : shapes) EXPECT_NE(Shape(vs), other) << "drawn like another icon";
    shapes.push_back(Shape(vs));
  }
  const int before = list->VtxBuffer.Size;
  for (const std::string_view name : {"", "icon_", "icon_pausee", "pause", "ICON_PAUSE"}) {
    EXPECT_FALSE(window::IsUiIcon(name)) << name;
    EXPECT_FALSE(window::DrawUiIcon(*list, name, centre, kSide, 0xFFFFFFFF, 0));
  }
  EXPECT_FALSE(window::DrawUiIcon(*list, "icon_use", centre, 0, 0xFFFFFFFF, 0));
  EXPECT_EQ(list->VtxBuffer.Size, before);
}

// What one button of the fixture drew.
struct ButtonPaint {
  std::vector<ImDrawVert> verts;
  int inkAlpha = 0;    // the icon's strongest stroke
  float inkWidth = 0;  // how wide the icon is
  int faceLuma = 0;    // the button's face
};

class IconButtons : public ImGuiFrame {
 protected:
  void SetUp() override {
    ImGuiFrame::SetUp();
    EngineConfig c;
    c.contentDir = fs::path(ZARN_TEST_DIR) / "platform/window/icons.content";
    c.dataDir = testing::TempDir("ui-icons");
    engine = std::make_unique<Engine>(c);
    engine->RunFor(0.1, 60);
  }
  void TearDown() override {
    engine.reset();
    ImGuiFrame::TearDown();
  }
  SceneObject& Obj(const std::string& path) { return *engine->scenes().Get("Base")->Find(path); }

  void Paint() {
    window::UiPaint paint{list, ImGui::GetFont(), 720};
    window::UiStats stats;
    window::PaintUi(*engine, paint, stats);
  }
  ButtonPaint Of(const std::string& path) {
    const Rect r = RectTransform::ScreenRectOf(Obj(path));
    ButtonPaint b;
    float x0 = 1e9f, x1 = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer) {
      const float y = 720 - v.pos.y;
      if (v.pos.x < r.xMin() - 2 || v.pos.x > r.xMax() + 2 || y < r.yMin() - 2 || y > r.yMax() + 2)
        continue;
      b.verts.push_back(v);
      // The light rim runs round the edge; the icon keeps to the middle.
      const bool middle = std::hypot(v.pos.x - r.center().x, y - r.center().y) < 0.42f * r.width;
      if (Luma(v) > 150 && Alpha(v) > 0 && middle) {
        b.inkAlpha = std::max(b.inkAlpha, Alpha(v));
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
      } else if (Luma(v) <= 150) {
        b.faceLuma = std::max(b.faceLuma, Luma(v));
      }
    }
    b.inkWidth = x1 - x0;
    return b;
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(IconButtons, EachStateShowsOnTheButton) {
  Obj("/Hud/Highlighted").GetComponent<Button>()->OnPointerEnter({});
  Obj("/Hud/Pressed").GetComponent<Button>()->OnPointerDown({});
  Paint();
  const ButtonPaint normal = Of("/Hud/Normal"), lit = Of("/Hud/Highlighted"),
                    pressed = Of("/Hud/Pressed"), disabled = Of("/Hud/Disabled");
  ASSERT_GT(normal.inkAlpha, 200) << "the icon does not stand out";
  EXPECT_GT(normal.inkWidth, 20) << "the icon is a speck";
  // No plain square behind it: a round face leaves the corners empty.
  const Rect r = RectTransform::ScreenRectOf(Obj("/Hud/Normal"));
  for (const ImDrawVert& v : normal.verts)
    for (const Vec2 corner : {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMax(), r.yMax()}})
      EXPECT_GT(std::hypot(v.pos.x - corner.x, 720 - v.pos.y - corner.y), 8)
          << "a square corner at " << v.pos.x << ", " << v.pos.y;
  EXPECT_GT(lit.faceLuma, normal.faceLuma) << "hovering changes nothing";
  EXPECT_GT(pressed.faceLuma, normal.faceLuma) << "a pressed button does not light up";
  EXPECT_LT(pressed.inkWidth, normal.inkWidth) << "a pressed icon does not sink";
  EXPECT_LT(disabled.inkAlpha, normal.inkAlpha / 2) << "a disabled button does not fade";
}

// The title menu colours the caption of its selected button dark teal: on
// the dark face it would vanish, so the face turns light under it. A white
// caption (the pause menu's) keeps its dark face.
TEST_F(IconButtons, ASelectedButtonsDarkCaptionGetsALightFace) {
  auto faceLuma = [&](const std::string& path) {
    const Rect r = RectTransform::ScreenRectOf(Obj(path));
    int luma = -1;
    for (const ImDrawVert& v : list->VtxBuffer)
      if (std::abs(v.pos.x - r.xMin()) < 0.5f && std::abs(v.pos.y - (720 - r.yMax())) < 0.5f)
        luma = std::max(luma, Luma(v));
    return luma;
  };
  Paint();
  const int plain = faceLuma("/Hud/TealCaption");
  ASSERT_GE(plain, 0) << "no face drawn";
  EXPECT_LT(plain, 60);
  for (const char* path : {"/Hud/TealCaption", "/Hud/WhiteCaption"}) {
    SCOPED_TRACE(path);
    ImGui::EndFrame();
    ImGui::NewFrame();
    list = ImGui::GetBackgroundDrawList();
    Obj(path).GetComponent<Button>()->Select();
    Paint();
    if (std::string(path) == "/Hud/TealCaption")
      EXPECT_GT(faceLuma(path), 180) << "the teal caption is lost on a dark face";
    else
      EXPECT_LT(faceLuma(path), 120) << "a white caption lost on a light face";
  }
}

// A misspelt icon falls back to the picture's name, so that the fault shows
// on screen instead of an empty button.
TEST_F(IconButtons, AMisspeltIconShowsItsName) {
  Paint();
  const ButtonPaint misspelt = Of("/Hud/Misspelt");
  // Each letter of "icon_usr" is a quad of the font's texture; shapes are
  // drawn from its white pixel.
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  int glyphQuads = 0;
  for (const ImDrawVert& v : misspelt.verts)
    if (v.uv.x != white.x || v.uv.y != white.y) ++glyphQuads;
  EXPECT_GE(glyphQuads / 4, 6) << "the name is not written on the button";
}

// Every button of the built-in HUD a touch player presses has an icon, and
// the nine touch controls each their own.
TEST(BuiltInHud, EveryTouchButtonHasItsOwnIcon) {
  EngineConfig c;
  c.contentDir = ZARN_CONTENT_DIR;
  c.dataDir = testing::TempDir("ui-icons-hud");
  Engine engine(c);
  engine.RunFor(0.1, 60);
  Scene* base = engine.scenes().Get("Base");
  ASSERT_NE(base, nullptr);
  auto sprite = [&](const std::string& path) -> std::string {
    ObjectRef o = base->Find(path);
    if (!o) return "no object " + path;
    const auto* img = o->GetComponent<UIImage>();
    return img ? img->sprite : "no image on " + path;
  };
  std::set<std::string> controls;
  for (int i = 0; i < 9; ++i) {
    const std::string s = sprite("/HUD/Controls/Control" + std::to_string(i));
    EXPECT_TRUE(window::IsUiIcon(s)) << "control " << i << ": " << s;
    controls.insert(s);
  }
  EXPECT_EQ(controls.size(), 9u) << "two touch controls look alike";
  EXPECT_EQ(sprite("/HUD/Controls/Control1"), "icon_camera");
  EXPECT_EQ(sprite("/HUD/Controls/Control8"), "icon_record");
  EXPECT_EQ(sprite("/HUD/Controls/Control7"), "icon_run");
  for (const char* path : {"/Menu/PauseButtonCanvas/PauseButton", "/HUD/CloseButton"})
    EXPECT_TRUE(window::IsUiIcon(sprite(path))) << path << ": " << sprite(path);
  EXPECT_TRUE(window::IsUiMarker(sprite("/HUD/Waypoint"))) << sprite("/HUD/Waypoint");
}

}  // namespace
}  // namespace zarn
