/*
 * Tests the settings menu, the drop-down scroller and the controller test screen on a bare engine,
 * where each test builds just the objects it needs. Inputs are set first, through the display, a
 * slider or scripted input, and an engine step or a direct call lets the component act on them.
 * Results are read from the list, the player's controller, the scroll bar or the labels. The final
 * test loads the real controller scene instead and checks the names of its fields both ways.
 */
#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "menus/DetectUnknownControllerMappings.h"
#include "menus/DropdownAutoscroller.h"
#include "menus/GraphicsMenu.h"
#include "platform/core/ContentDir.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/InputService.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "state/PlayerManager.h"

namespace zarn {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Must be declared before the canvas: members are built in order, and the canvas is created by
  // this engine.
  Engine engine{testing::BareConfig("settings")};
  SceneObject& canvas = engine.CreateObject("Canvas");

  void SetUp() override { canvas.AddComponent<Canvas>(); }
  // The list is placed below the canvas and gets placeholder options, so a test can tell whether a
  // component replaced them.
  Dropdown& MakeDropdown(const std::string& name, int options) {
    SceneObject& o = engine.CreateObject(name, nullptr, &canvas);
    o.AddComponent<RectTransform>();
    auto& d = o.AddComponent<Dropdown>();
    for (int i = 0; i < options; ++i) d.options.push_back("Option " + std::to_string(i));
    return d;
  }
};

TEST_F(SettingsTest, ResolutionListSelectsTheCurrentScreenOrTheFirst) {
  struct {
    std::vector<Resolution> offered;
    Resolution current;
    int want;
  } cases[] = {
      {{{800, 600}, {1280, 720}, {1920, 1080}}, {1280, 720}, 1},
      {{{800, 600}, {1920, 1080}}, {1024, 768}, 0},
      {{{1280, 720, 50}, {1280, 720, 60}}, {1280, 720}, 1},  // the last match
  };
  for (const auto& c : cases) {
    // The display settings are shared by the whole program, so each round sets both of them before
    // its menu exists and first reads them.
    Display::SetAvailableResolutions(c.offered);
    Display::SetResolution(c.current.width, c.current.height, false);
    SceneObject& panel = engine.CreateObject("Settings");
    auto& menu = panel.AddComponent<GraphicsMenu>();
    Dropdown& list = MakeDropdown("Resolution", 3);
    menu.resDropdown = Ref<Dropdown>(&list);
    engine.Step(1.0 / 60);
    // The list began with three placeholders. The second round offers two sizes, so a menu that
    // added to the options or left some over would fail here.
    ASSERT_EQ(list.options.size(), c.offered.size());
    // The label holds width and height only, such as 800x600, so two modes of the same size look
    // alike in the list.
    EXPECT_EQ(list.options[0],
              std::to_string(c.offered[0].width) + "x" + std::to_string(c.offered[0].height));
    EXPECT_EQ(list.value, c.want);
    // Both objects go before the next round, and the step lets their removal take effect.
    // Otherwise an old menu would still be there beside the new one.
    Destroy(ObjectRef(&panel));
    Destroy(ObjectRef(&list.gameObject()));
    engine.Step(1.0 / 60);
  }
}

TEST_F(SettingsTest, InvertedLookNegatesTheVerticalSensitivity) {
  SceneObject& rig = engine.CreateObject("Player");
  auto& fpc = rig.AddComponent<FirstPersonController>();
  SceneObject& sliderObject = engine.CreateObject("Sensitivity", nullptr, &canvas);
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.maxValue = 5;
  slider.value = 2;
  SceneObject& panel = engine.CreateObject("Settings");
  auto& menu = panel.AddComponent<GraphicsMenu>();
  menu.sensitivitySlider = Ref<Slider>(&slider);
  menu.player = ObjectRef(&rig);
  // Takes effect within the call, with no step: the slider's 2 goes to X as it is and to Y as -2.
  menu.SetInvertedY(true);
  EXPECT_FLOAT_EQ(fpc.XSensitivity, 2);
  EXPECT_FLOAT_EQ(fpc.YSensitivity, -2);
  slider.value = 3.5f;
  // Reads the slider again but keeps the chosen inversion, so 3.5 gives 3.5 across and -3.5 up and
  // down.
  menu.ApplySensitivity();
  EXPECT_FLOAT_EQ(fpc.XSensitivity, 3.5f);
  EXPECT_FLOAT_EQ(fpc.YSensitivity, -3.5f) << "the sign stays";
  menu.SetInvertedY(false);
  EXPECT_FLOAT_EQ(fpc.YSensitivity, 3.5f);
}

TEST_F(SettingsTest, AutoscrollerFollowsTheControllerThroughTheOpenList) {
  Dropdown& list = MakeDropdown("Language", 5);
  SceneObject& helper = engine.CreateObject("Scroller");
  helper.AddComponent<DropdownAutoscroller>().dropdown = Ref<Dropdown>(&list);
  engine.Step(1.0 / 60);
  // The scroll bar and the rows are looked up only after the list has been opened and a frame has
  // passed.
  list.Show();
  engine.Step(1.0 / 60);
  ObjectRef bar = FindByName("Scrollbar");
  ASSERT_TRUE(bar) << "the open list has its scroll bar";
  struct {
    int row;
    UIDirection dir;
    // The wanted value is the row's share of the way down the list. Row 2 of 5 is 2 / 4 = 0.5 from
    // either end. A bar that runs bottom to top counts the other way, so row 0 gives 1 and row 4
    // gives 0.
    float want;
  } cases[] = {{2, UIDirection::BottomToTop, 0.5f},
               {2, UIDirection::TopToBottom, 0.5f},
               {0, UIDirection::BottomToTop, 1.0f},
               {0, UIDirection::TopToBottom, 0.0f},
               {4, UIDirection::BottomToTop, 0.0f}};
  for (const auto& c : cases) {
    bar->GetComponent<Scrollbar>()->direction = c.dir;
    ObjectRef row = FindByName("Item " + std::to_string(c.row));
    ASSERT_TRUE(row);
    // The scroller follows the selected object, so selecting a row stands in for moving there with
    // a controller.
    EventSystem::current()->SetSelectedGameObject(row);
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(bar->GetComponent<Scrollbar>()->value, c.want) << "row " << c.row;
  }
}

TEST_F(SettingsTest, ControllerTestScreenShowsEachAxisAndButton) {
  SceneObject& screen = engine.CreateObject("ControllerTest");
  auto& test = screen.AddComponent<DetectUnknownControllerMappings>();
  auto label = [&](const char* name) {
    auto& t = engine.CreateObject(name, nullptr, &canvas).AddComponent<UIText>();
    // With some text already there, an empty label later proves that the component wrote to it and
    // did not merely leave it alone.
    t.SetText("stale");
    return Ref<UIText>(&t);
  };
  // Axes are numbered from 1 and the array from 0, so axis 28 is entry 27; buttons start at 0 in
  // both. The entries not filled in stay empty, and the component has to cope with them.
  test.axisValues[0] = label("a1");
  test.axisValues[1] = label("a2");
  test.axisValues[27] = label("a28");
  test.buttonValues[0] = label("b0");
  test.buttonValues[7] = label("b7");
  test.buttonValues[19] = label("b19");
  ScriptedInput& in = InputService::tryGet()->scripted();
  // Tiny values on purpose: the screen reports the sign of an axis however small its movement is.
  in.SetAxis(1, 0.001f);
  in.SetAxis(28, -0.001f);
  in.Press(Control::Joystick(7));
  in.Press(Control::Joystick(19));
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(test.axisValues[0]->text(), "positive");
  EXPECT_EQ(test.axisValues[1]->text(), "") << "at rest";
  EXPECT_EQ(test.axisValues[27]->text(), "negative");
  EXPECT_EQ(test.buttonValues[0]->text(), "");
  EXPECT_EQ(test.buttonValues[7]->text(), "pressed");
  EXPECT_EQ(test.buttonValues[19]->text(), "pressed");
  in.Release(Control::Joystick(7));
  // The label must be emptied once the button is let go, so it shows the present state and not the
  // last press.
  engine.Step(1.0 / 60);
  EXPECT_EQ(test.buttonValues[7]->text(), "");
}

// The scene file names the labels axis1Value ... button19Value; each lands in
// its entry of the arrays and is written back under the same name.
TEST(ControllerTestScene, NumberedFieldsLoadFromTheirSceneNames) {
  EngineConfig config = testing::BareConfig("controller-scene");
  config.contentDir = ZARN_CONTENT_DIR;
  Engine engine(config);
  ASSERT_NE(engine.scenes().LoadNow("ControllerTest"), nullptr);
  auto* test = FindComponent<DetectUnknownControllerMappings>();
  ASSERT_NE(test, nullptr);
  for (int n = 1; n <= DetectUnknownControllerMappings::kAxes; ++n) {
    const Ref<UIText>& label = test->axisValues[static_cast<std::size_t>(n - 1)];
    ASSERT_TRUE(label) << "axis " << n;
    // Comparing the path shows that each entry holds its own label; a shifted index would still
    // find a label, but the wrong one.
    EXPECT_EQ(label->gameObject().path(), "/Canvas/Axis" + std::to_string(n) + "/Value");
  }
  for (int n = 0; n < DetectUnknownControllerMappings::kButtons; ++n) {
    const Ref<UIText>& label = test->buttonValues[static_cast<std::size_t>(n)];
    ASSERT_TRUE(label) << "button " << n;
    EXPECT_EQ(label->gameObject().path(), "/Canvas/Button" + std::to_string(n) + "/Value");
  }
  const Json saved = SceneLoader::Save(test->gameObject(), PathSaveContext{});
  const Json& fields = saved["components"][0];
  EXPECT_EQ(fields["axis28Value"], "ControllerTest:/Canvas/Axis28/Value");
  EXPECT_EQ(fields["button0Value"], "ControllerTest:/Canvas/Button0/Value");
  // The arrays exist only in memory. Saving must bring back the numbered names, or the saved scene
  // would no longer match the names it is loaded by.
  EXPECT_FALSE(fields.contains("axisValues"));
}

}  // namespace
}  // namespace zarn
