/*
 * Drives the UI toolkit through a real engine: tests feed scripted mouse, touch, key and stick
 * input, step the engine by frames and read back what the controls did. The fixture loads a JSON
 * menu whose bindings name operations on a probe component, so a click travels from the input
 * through the event system and a binding to a counter the test can read. Input set between frames
 * takes effect when the next frame runs, so its order against Frame() matters. Screen size and
 * time scale are set through static calls, and the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputButton.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace zarn {

// Stands in for a menu component: counts its operations and hover.
class MenuProbe : public Component, public IPointerHandler {
 public:
  int clicks = 0;
  // -1 means Pick has not run; the tests pass arguments of zero or more, so a real call can't be
  // mistaken for it.
  int lastArg = -1;
  float lastValue = -1;
  // Hover reaches the object that carries the probe, so the hover test adds a second probe to the
  // button instead of reading /Probe.
  int enters = 0, exits = 0;
  void Hit() { ++clicks; }
  void Pick(int i) { lastArg = i; }
  void Amount(float v) { lastValue = v; }
  // Throws from inside a binding, so a test can check that the fault is counted and the calls
  // after it still run.
  void Boom() { throw GameFault("boom"); }
  void OnPointerEnter(const PointerEventData&) override { ++enters; }
  void OnPointerExit(const PointerEventData&) override { ++exits; }
  static void describe(Describe<MenuProbe>& d) {
    // These strings are what a binding's "op" is matched against, and the parameter count of the
    // operation is checked against "args" when a scene loads. Renaming one here means changing the
    // JSON below as well.
    d.field("clicks", &MenuProbe::clicks)
        .op("Hit", &MenuProbe::Hit)
        .op("Pick", &MenuProbe::Pick)
        .op("Amount", &MenuProbe::Amount)
        .op("Boom", &MenuProbe::Boom);
  }
};
// Makes the type known under the name that "type" and "component" use in the scene texts; kMenu
// can't create its probe without it.
ZARN_REGISTER(MenuProbe);

namespace {

// A 1280 x 720 canvas: three buttons stacked in the middle (Play above
// Settings above Quit), a label, a drop-down at the left, a probe.
const char* kMenu = R"({"objects": [
  {"name": "Probe", "components": [{"type": "MenuProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 40]},
      {"type": "UIText", "text": "idle"}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 50]},
      {"type": "UIImage"},
      {"type": "Button", "onClick": [
        {"target": "/Probe", "component": "MenuProbe", "op": "Hit"},
        {"target": "/Canvas/Label", "component": "UIText", "op": "SetText", "args": ["played"]}]}]},
    {"name": "Settings", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 50]},
      {"type": "UIImage"},
      {"type": "Button", "onClick": [{"target": "/Probe", "component": "MenuProbe", "op": "Pick", "args": [2]}]}]},
    {"name": "Quit", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 50]},
      {"type": "UIImage"},
      {"type": "Button", "onClick": [{"target": "/Probe", "component": "MenuProbe", "op": "Pick", "args": [3]}]}]},
    {"name": "Lang", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
       "anchoredPosition": [20, 0], "sizeDelta": [160, 30]},
      {"type": "UIImage"},
      {"type": "Dropdown", "options": ["English", "Spanish", "French", "German", "Dutch"],
       "captionText": "/Canvas/Lang/Caption",
       "onValueChanged": [{"target": "/Probe", "component": "MenuProbe", "op": "Pick"}]}],
     "children": [{"name": "Caption", "components": [{"type": "UIText"}]}]}
  ]}
]})";

// Each test gets its own engine with the menu loaded and one frame already run. The engine member
// stands last in the class but is still built before the constructor body, which uses it.
class UiToolkitTest : public ::testing::Test {
 protected:
  UiToolkitTest() {
    // Set before the load so the menu is laid out at one canvas unit to a pixel, whatever size was
    // in force before.
    Screen::SetSize(1280, 720);
    engine.scenes().LoadFromJson("Menu", Json::parse(kMenu), "menu.json");
    Frame();
  }
  void Frame() { engine.Step(1.0 / 60); }
  ScriptedInput& in() { return engine.service<InputService>()->scripted(); }
  EventSystem& es() { return *EventSystem::current(); }
  // Looks in the Menu scene alone; a test that loads another scene has to search that one itself.
  SceneObject& Obj(const std::string& path) { return *engine.scenes().Get("Menu")->Find(path); }
  template <class T>
  T& Get(const std::string& path) {
    return *Obj(path).GetComponent<T>();
  }
  MenuProbe& probe() { return Get<MenuProbe>("/Probe"); }
  // A mouse click in the middle of an element: down one frame, up the next.
  void ClickAt(Vec2 p) {
    // The position goes in before the tap, so the press lands on the new point and not where the
    // mouse was last.
    in().SetMousePosition(p);
    in().Tap(Control::Mouse(0));
    Frame();
    Frame();
  }
  // The rectangle is in screen pixels, the same space as the mouse position, so its centre can be
  // clicked without converting.
  void Click(const std::string& path) { ClickAt(RectTransform::ScreenRectOf(Obj(path)).center()); }
  void TapKey(const char* name) {
    // The name must be one that ParseControl knows, as its result is dereferenced at once.
    in().Tap(*ParseControl(name));
    Frame();
    Frame();
  }
  // A square picture in the canvas's lower-left corner, the pointer's target.
  SceneObject& CornerBox(const char* name, float size) {
    SceneObject& o = engine.CreateObject(name, nullptr, &Obj("/Canvas"));
    auto& r = o.AddComponent<RectTransform>();
    // With anchors and pivot at the corner and no offset set, a size of 100 covers pixels 0 to 100
    // both ways at 1280 x 720, which puts the centre at (50, 50).
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {size, size};
    o.AddComponent<UIImage>();
    return o;
  }

  Engine engine{testing::BareConfig("ui")};
};

TEST_F(UiToolkitTest, RectanglesFollowAnchorsPivotAndCanvasScale) {
  // The canvas centre is (640, 360) and y grows upwards. Play's centre is 100 above it, at (640,
  // 460), so taking off half of 200 x 50 gives the lower-left corner (540, 435).
  EXPECT_EQ(RectTransform::ScreenRectOf(Obj("/Canvas/Play")), (Rect{540, 435, 200, 50}));
  // Anchor and pivot both sit at the left middle: x is 0 + 20 and y is 360 less half the height of
  // 30, which is 345.
  EXPECT_EQ(RectTransform::ScreenRectOf(Obj("/Canvas/Lang")), (Rect{20, 345, 160, 30}));
  // No RectTransform: the caption fills its parent.
  EXPECT_EQ(RectTransform::ScreenRectOf(Obj("/Canvas/Lang/Caption")), (Rect{20, 345, 160, 30}));
  Screen::SetSize(2560, 1440);
  // Twice the screen in both directions gives a scale of 2, so position and size double: 540
  // becomes 1080 and 435 becomes 870.
  EXPECT_EQ(RectTransform::ScreenRectOf(Obj("/Canvas/Play")), (Rect{1080, 870, 400, 100}));
  // size() stays in canvas units and does not follow the scale.
  EXPECT_EQ(Get<RectTransform>("/Canvas/Play").size(), Vec2(200, 50));
  Screen::SetSize(1280, 720);
}

TEST_F(UiToolkitTest, PointerClickCallsTheBoundOperationsAndChangesTheText) {
  Transcript::Capture cap;
  Click("/Canvas/Play");
  // Play has two calls in its onClick list; the counter proves the first ran and the label proves
  // the second did.
  EXPECT_EQ(probe().clicks, 1);
  EXPECT_EQ(Get<UIText>("/Canvas/Label").text(), "played");
  EXPECT_TRUE(cap.Contains("click /Canvas/Play"));
  EXPECT_TRUE(cap.Contains("text /Canvas/Label: \"played\""));
  EXPECT_TRUE(es().currentSelectedGameObject() == ObjectRef(&Obj("/Canvas/Play")))
      << "a pressed button takes the selection";
}

TEST_F(UiToolkitTest, ClicksOnUnavailableButtonsDoNothing) {
  const struct {
    const char* what;
    std::function<void(SceneObject&, Button&)> make;
  } cases[] = {
      {"object inactive", [](SceneObject& o, Button&) { o.SetActive(false); }},
      {"parent inactive", [](SceneObject& o, Button&) { o.parentObject()->SetActive(false); }},
      {"component disabled", [](SceneObject&, Button& b) { b.SetEnabled(false); }},
      {"not interactable", [](SceneObject&, Button& b) { b.interactable = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = Obj("/Canvas/Play");
    Button& b = Get<Button>("/Canvas/Play");
    c.make(o, b);
    // Three routes are tried for each case: a direct Click(), the pointer and the submit key. The
    // counter is not reset between cases, so zero must hold across the whole loop.
    b.Click();
    Click("/Canvas/Play");
    in().Tap(Control::Of(Key::Return));
    Frame();
    EXPECT_EQ(probe().clicks, 0);
    EXPECT_EQ(Get<UIText>("/Canvas/Label").text(), "idle");
    // Undoes whichever change the case made, so the next case starts from a working button and
    // tests its own condition alone.
    o.parentObject()->SetActive(true);
    o.SetActive(true);
    b.SetEnabled(true);
    b.interactable = true;
  }
}

TEST_F(UiToolkitTest, ControllerNavigationMovesTheSelectionAndSubmitClicks) {
  Get<Button>("/Canvas/Play").Select();
  // Press holds the key down until Release, which the repeat check needs; Tap would let go by
  // itself.
  in().Press(Control::Of(Key::S));  // "Vertical" down
  Frame();
  EXPECT_TRUE(Get<Button>("/Canvas/Settings").isSelected());
  // The first step came in the frame above. After 0.4 s more the selection must not have moved
  // again, and 0.15 s later it must have, so the repeat delay has to end between those two points.
  engine.RunFor(0.4);
  EXPECT_TRUE(Get<Button>("/Canvas/Settings").isSelected()) << "no repeat before the delay";
  engine.RunFor(0.15);
  EXPECT_TRUE(Get<Button>("/Canvas/Quit").isSelected()) << "held past the delay, it repeats";
  // Released before submitting, so a further repeat can't move the selection away from Quit, whose
  // binding passes 3.
  in().Release(Control::Of(Key::S));
  Frame();
  TapKey("return");
  EXPECT_EQ(probe().lastArg, 3);

  // Non-interactable controls are stepped over.
  Get<Button>("/Canvas/Settings").interactable = false;
  // Up from Quit would land on Settings; with that one switched off the search goes on to Play.
  in().Tap(Control::Of(Key::UpArrow));
  Frame();
  EXPECT_TRUE(Get<Button>("/Canvas/Play").isSelected());
}

TEST_F(UiToolkitTest, ExplicitNavigationAndTimeScaleZero) {
  auto& play = Get<Button>("/Canvas/Play");
  // Automatic navigation would go down to Settings, as the test above shows. The explicit link
  // points to Quit, so arriving there proves that the link was used.
  play.navigation = Navigation::Explicit;
  play.selectOnDown = Ref<Selectable>(&Get<Button>("/Canvas/Quit"));
  play.Select();
  Time::SetTimeScale(0);  // a paused game still navigates its menu
  in().SetAxis(2, 1);     // the pad's stick pushed down
  Frame();
  EXPECT_TRUE(Get<Button>("/Canvas/Quit").isSelected());
  // The stick returns to the middle before the submit, so the press on the next frame acts on a
  // selection that is no longer being moved.
  in().SetAxis(2, 0);
  Frame();
  in().Tap(Control::Joystick(0));  // A submits
  Frame();
  EXPECT_EQ(probe().lastArg, 3);
  Time::SetTimeScale(1);
}

TEST_F(UiToolkitTest, RaycastFindsTheTopMostTarget) {
  const Vec2 play = RectTransform::ScreenRectOf(Obj("/Canvas/Play")).center();
  EXPECT_TRUE(es().RaycastUI(play) == ObjectRef(&Obj("/Canvas/Play")));
  // The canvas spans the whole screen but has no picture of its own, so a point away from its
  // elements hits nothing.
  EXPECT_FALSE(es().RaycastUI({5, 5}));
  // A later sibling covering the button draws over it.
  SceneObject& cover = engine.CreateObject("Cover", nullptr, &Obj("/Canvas"));
  cover.AddComponent<RectTransform>().Stretch();
  auto& img = cover.AddComponent<UIImage>();
  EXPECT_TRUE(es().RaycastUI(play) == ObjectRef(&cover));
  // RaycastAll reports what lies underneath as well: the cover and the button, while the label and
  // the other buttons are not at this point.
  EXPECT_EQ(es().RaycastAll(play).size(), 2u);
  // Still drawn, but no longer a target, so the ray passes through to the button.
  img.raycastTarget = false;
  EXPECT_TRUE(es().RaycastUI(play) == ObjectRef(&Obj("/Canvas/Play")));
  img.raycastTarget = true;
  cover.SetActive(false);
  EXPECT_TRUE(es().RaycastUI(play) == ObjectRef(&Obj("/Canvas/Play")));
  // The cover has to be active again, or the button would win below without the nested canvas
  // doing anything.
  cover.SetActive(true);
  // A nested canvas sorted above wins even though it comes first.
  auto& c = Obj("/Canvas/Play").AddComponent<Canvas>();
  c.overrideSorting = true;
  c.sortingOrder = 5;
  EXPECT_TRUE(es().RaycastUI(play) == ObjectRef(&Obj("/Canvas/Play")));
}

TEST_F(UiToolkitTest, PointerEnterAndExitFollowTheMouse) {
  // Hides the fixture's probe(): this one sits on the button, where the pointer events arrive.
  auto& probe = Obj("/Canvas/Play").AddComponent<MenuProbe>();
  in().SetMousePosition(RectTransform::ScreenRectOf(Obj("/Canvas/Play")).center());
  Frame();
  EXPECT_EQ(probe.enters, 1);
  EXPECT_TRUE(Get<Button>("/Canvas/Play").isPointerInside());
  // One pixel from the centre at (640, 460). The count must stay at 1, since enter fires on
  // crossing the edge and not on movement inside.
  in().SetMousePosition({641, 461});  // still on it
  Frame();
  EXPECT_EQ(probe.enters, 1);
  in().SetMousePosition({5, 5});
  Frame();
  EXPECT_EQ(probe.exits, 1);
  EXPECT_FALSE(Get<Button>("/Canvas/Play").isPointerInside());
}

TEST_F(UiToolkitTest, DropdownOpensItsListWithNamedRowsAndChoosesOne) {
  auto& dd = Get<Dropdown>("/Canvas/Lang");
  EXPECT_EQ(Get<UIText>("/Canvas/Lang/Caption").text(), "English");
  Click("/Canvas/Lang");
  // The list is created as a child of the drop-down when it opens and is gone once a row is
  // chosen, so it is looked up after the click.
  ObjectRef list = Obj("/Canvas/Lang").Find("Dropdown List");
  ASSERT_TRUE(list);
  EXPECT_TRUE(dd.IsExpanded());
  SceneObject& content = *list->Find("Content");
  ASSERT_EQ(content.childCount(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(content.children()[static_cast<std::size_t>(i)]->name(), "Item " + std::to_string(i));
  EXPECT_EQ(list->Find("Content/Item 1/Item Label")->GetComponent<UIText>()->text(), "Spanish");
  // The selection starts on the row of the current value, here 0, which is where key navigation
  // sets out from.
  EXPECT_TRUE(es().currentSelectedGameObject() == list->Find("Content/Item 0"));
  ASSERT_TRUE(list->Find("Scrollbar"));
  EXPECT_EQ(list->Find("Scrollbar")->GetComponent<Scrollbar>()->direction,
            UIDirection::BottomToTop);

  // The list is drawn over the buttons beside it and takes the pointer.
  const Vec2 row2 = RectTransform::ScreenRectOf(*list->Find("Content/Item 2")).center();
  EXPECT_TRUE(es().RaycastUI(row2) == list->Find("Content/Item 2"));
  ClickAt(row2);
  // The value is a zero-based index into the options: 0 English, 1 Spanish, 2 French.
  EXPECT_EQ(dd.value, 2);
  // The onValueChanged binding gives no "args", so Pick receives the new value itself.
  EXPECT_EQ(probe().lastArg, 2);
  EXPECT_EQ(Get<UIText>("/Canvas/Lang/Caption").text(), "French");
  EXPECT_FALSE(Obj("/Canvas/Lang").Find("Dropdown List"));
  EXPECT_TRUE(dd.isSelected()) << "closing hands the selection back";
}

TEST_F(UiToolkitTest, DropdownByControllerAndCancel) {
  auto& dd = Get<Dropdown>("/Canvas/Lang");
  dd.Select();
  TapKey("return");
  ASSERT_TRUE(dd.IsExpanded());
  TapKey("down");
  TapKey("down");
  // The list opens with Item 0 selected, so two steps down reach Item 2. Moving alone does not set
  // the value, which the cancel below confirms.
  EXPECT_TRUE(es().currentSelectedGameObject()->name() == "Item 2");
  TapKey("q");  // cancel closes without a change
  EXPECT_FALSE(dd.IsExpanded());
  EXPECT_EQ(dd.value, 0);
  TapKey("return");
  TapKey("down");
  TapKey("return");
  // The value was still 0, so the reopened list starts at Item 0 again; one step down and a submit
  // choose 1.
  EXPECT_EQ(dd.value, 1);
  EXPECT_FALSE(dd.IsExpanded());
  // A click outside the list closes it.
  dd.Show();
  Frame();
  // A point at the lower right, far from the list at the left edge and clear of the buttons, so
  // the click can't choose a row.
  ClickAt({1200, 50});
  EXPECT_FALSE(dd.IsExpanded());
  EXPECT_EQ(dd.value, 1);
}

TEST_F(UiToolkitTest, TextTranscriptOnlyOnChange) {
  Transcript::Capture cap;
  auto& t = Get<UIText>("/Canvas/Label");
  // The label already reads "idle", so this writes no line. Of the two calls that follow only the
  // first changes the text, which leaves one line, with the line break written as escapes.
  t.SetText("idle");
  t.SetText("a\r\nb");
  t.SetText("a\r\nb");
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_NE(cap.lines()[0].find("text /Canvas/Label: \"a\\r\\nb\""), std::string::npos);
}

TEST_F(UiToolkitTest, AFailingBindingStopsOnlyItself) {
  auto& b = Get<Button>("/Canvas/Quit");
  // Put in front of the existing Pick(3) call, so that call can only run if the fault before it
  // was contained.
  b.onClick.calls.insert(b.onClick.calls.begin(),
                         UICall{ObjectRef(&Obj("/Probe")), "MenuProbe", "Boom", {}});
  // The check is on the difference, so faults counted earlier don't matter.
  const int faults = engine.faultCount();
  b.Click();
  EXPECT_EQ(engine.faultCount(), faults + 1);
  EXPECT_EQ(probe().lastArg, 3);
}

TEST_F(UiToolkitTest, BadBindingsAreContentErrors) {
  const struct {
    const char* call;
    const char* message;
  } cases[] = {
      {R"({"target": "/Probe", "component": "MenuProbe", "op": "Nope"})", "no operation \"Nope\""},
      {R"({"target": "/Probe", "component": "MenuProbe", "op": "Pick", "args": [1, 2]})",
       "takes 1 arguments, the call gives 2"},
      {R"({"target": "/Probe", "component": "UIText", "op": "SetText", "args": ["x"]})",
       "has no UIText component"},
      {R"({"target": "/Nowhere", "component": "MenuProbe", "op": "Hit"})", "dangling reference"},
  };
  for (const auto& c : cases) {
    // The document holds one button with one call, so the error must name onClick[0] along with
    // the file name and the cause.
    const std::string doc =
        std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "MenuProbe"}]},
      {"name": "B", "components": [{"type": "Button", "onClick": [)") +
        c.call + "]}]}]}";
    try {
      engine.scenes().LoadFromJson("Bad", Json::parse(doc), "bad.json");
      // Reached only if the load succeeds; the failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << c.call;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find("onClick[0]"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST_F(UiToolkitTest, SliderToggleAndScrollbar) {
  SceneObject& s = engine.CreateObject("Sens", nullptr, &Obj("/Canvas"));
  auto& r = s.AddComponent<RectTransform>();
  r.anchoredPosition = {0, -250};
  r.sizeDelta = {400, 20};
  s.AddComponent<UIImage>();
  auto& slider = s.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 4;
  // A listener added in code stands in for a JSON binding and gets the new value as a number. It
  // captures by reference, so it must not be called after this test ends.
  slider.onValueChanged.AddListener(
      [&](const zarn::Value& v) { probe().lastValue = static_cast<float>(v.AsNumber()); });
  // The slider is 400 wide around x = 640, so it starts at 440, and its middle height is 360 - 250
  // = 110. A click 300 along is 0.75 of the way, and 0.75 of the range 0 to 4 is 3.
  ClickAt({440 + 300, 110});  // three quarters along
  EXPECT_FLOAT_EQ(slider.value, 3);
  EXPECT_FLOAT_EQ(probe().lastValue, 3);
  TapKey("right");
  EXPECT_NEAR(slider.value, 3.4f, 1e-5) << "a tenth of the range per step";
  slider.SetValue(9);
  // 9 is above maxValue and is clamped to 4.
  EXPECT_EQ(slider.value, 4);

  auto& toggle = Obj("/Canvas/Quit").AddComponent<Toggle>();
  // The toggle shows its state by enabling or disabling this graphic, so the picture's enabled
  // flag is what gets checked.
  toggle.graphic = Ref<Graphic>(Obj("/Canvas/Quit").GetComponent<UIImage>());
  toggle.SetIsOn(true);
  EXPECT_TRUE(Get<UIImage>("/Canvas/Quit").enabled());
  toggle.SetIsOn(false);
  EXPECT_FALSE(Get<UIImage>("/Canvas/Quit").enabled());

  auto& bar = Obj("/Canvas/Settings").AddComponent<Scrollbar>();
  bar.numberOfSteps = 5;
  bar.SetValue(0.6f);
  // Five steps give the positions 0, 0.25, 0.5, 0.75 and 1; 0.6 is nearest to 0.5.
  EXPECT_FLOAT_EQ(bar.value, 0.5f);
}

TEST_F(UiToolkitTest, JoystickGivesAClampedVectorAndZeroWhenReleased) {
  SceneObject& j = CornerBox("Stick", 200);
  auto& stick = j.AddComponent<Joystick>();
  in().SetMousePosition({150, 100});
  in().Press(Control::Mouse(0));
  Frame();
  // The box is 200 wide with its centre at (100, 100). The pointer is 50 to the right, and divided
  // by the half width of 100 that makes 0.5.
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5);
  EXPECT_NEAR(stick.Vertical(), 0, 1e-5);
  // This point is also outside the box, so the stick must go on following the pointer that pressed
  // it. The raw offset is 300 / 100 = 3.
  in().SetMousePosition({100, 400});  // far above: clamped to length 1
  Frame();
  EXPECT_NEAR(stick.Vertical(), 1, 1e-5);
  EXPECT_NEAR(stick.Horizontal(), 0, 1e-5);
  in().Release(Control::Mouse(0));
  Frame();
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
}

TEST_F(UiToolkitTest, CallsMarkedIfActiveSkipSleepingTargets) {
  const char* doc = R"({"objects": [
    {"name": "Awake", "components": [{"type": "MenuProbe"}]},
    {"name": "Asleep", "active": false, "components": [{"type": "MenuProbe"}]},
    {"name": "Parent", "active": false, "children": [
      {"name": "Child", "components": [{"type": "MenuProbe"}]}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [
      {"target": "/Awake", "component": "MenuProbe", "op": "Hit", "ifActive": true},
      {"target": "/Asleep", "component": "MenuProbe", "op": "Hit", "ifActive": true},
      {"target": "/Parent/Child", "component": "MenuProbe", "op": "Hit", "ifActive": true},
      {"target": "/Asleep", "component": "MenuProbe", "op": "Pick", "args": [4]}]}]}]})";
  // Loaded beside the menu, so the objects are found through this scene and not through Obj().
  Scene& scene = engine.scenes().LoadFromJson("Rigs", Json::parse(doc), "rigs.json");
  auto probe = [&](const char* path) { return scene.Find(path)->GetComponent<MenuProbe>(); };
  scene.Find("/B")->GetComponent<Button>()->Click();
  EXPECT_EQ(probe("/Awake")->clicks, 1);
  EXPECT_EQ(probe("/Asleep")->clicks, 0);
  EXPECT_EQ(probe("/Parent/Child")->clicks, 0) << "active itself, asleep under its parent";
  EXPECT_EQ(probe("/Asleep")->lastArg, 4) << "an unmarked call still reaches a sleeping target";

  try {
    engine.scenes().LoadFromJson(
        "Bad", Json::parse(R"({"objects": [{"name": "P", "components": [{"type": "MenuProbe"}]},
          {"name": "B", "components": [{"type": "Button", "onClick": [
            {"target": "/P", "component": "MenuProbe", "op": "Hit", "ifActive": 1}]}]}]})"),
        "bad.json");
    // A number is refused and not read as true, so a document that loads here is a failure.
    ADD_FAILURE() << "ifActive: 1 loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("\"ifActive\" must be true or false"), std::string::npos)
        << e.what();
  }
}

TEST_F(UiToolkitTest, InputButtonHoldsItsInputWhileThePressingPointerStaysDown) {
  SceneObject& b = CornerBox("Jump", 100);
  b.AddComponent<InputButton>().input = "Jump";
  Frame();

  // A finger presses, slides off and lifts: held from the frame after the
  // press until the frame after the lift.
  in().TouchDown(1, {50, 50});
  // The event system takes the press in this frame; the named input changes in the one after it,
  // which is why the first check is still false.
  Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  in().TouchMove(1, {600, 600});
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump")) << "sliding off keeps it held";
  // A second finger and the mouse on the held button change nothing.
  in().TouchDown(2, {20, 20});
  in().SetMousePosition({30, 30});
  in().Tap(Control::Mouse(0));
  Frame();
  Frame();
  // Lifting the second finger must not release the input, because the first one still holds it.
  in().TouchUp(2);
  Frame();
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  in().TouchUp(1);
  Frame();
  Frame();
  // Button-up shows in the second frame after the lift, the same delay as for the press; a frame
  // later the input is simply not held.
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));

  // The mouse works as a finger; hidden while held, the button lets go.
  in().SetMousePosition({50, 50});
  in().Press(Control::Mouse(0));
  Frame();
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // Hiding the object releases the input in the very next frame, without the mouse being lifted.
  b.SetActive(false);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  // The mouse is let go while the button is hidden, so the press after it is shown again is a new
  // one.
  in().Release(Control::Mouse(0));
  Frame();
  b.SetActive(true);
  in().Press(Control::Mouse(0));
  Frame();
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump")) << "shown again, it presses as before";
  in().Release(Control::Mouse(0));
}

}  // namespace
}  // namespace zarn
