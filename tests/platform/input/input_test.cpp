/*
 * Checks what the static Input queries report, frame by frame, when a scripted device or the
 * service's virtual presses change underneath them. A press, release or axis change only shows
 * after the next engine step, so the tests make a change, step a frame and then read.
 * ResetInputAxes is the exception and acts at once. The two bindings tests at the end run no
 * engine: one feeds broken JSON to the parser and matches the error text, the other loads the
 * shipped input file and looks names up.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace zarn {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // gtest constructs the fixture again for each test, so controls left down at the end of one test
  // go away with its engine.
  Engine engine{testing::BareConfig("input")};
  ScriptedInput& in() { return engine.service<InputService>()->scripted(); }
  // The step length matters to the smoothing test, which expects an axis to move by 3.0 / 60 in
  // one frame.
  void Frame() { engine.Step(1.0 / 60); }
};

// One control to press and the three queries that should see it. The queries are stored as
// functions because they are asked again after every frame.
struct EdgeCase {
  const char* what;
  Control control;
  std::function<bool()> held, down, up;
};

// Takes each control through four frames: pressed (held and down), still held (no edge), released
// (up only), idle (nothing). An edge that lasted two frames would fail in the second or the
// fourth.
TEST_F(InputTest, EdgesLastExactlyOneFrame) {
  // The cases reach a control by enum, by key name, by raw button number and by bound input name.
  // "left shift" and "LeftShift" must find the same key, and Jump and RB must answer to Space and
  // pad button 5.
  const EdgeCase cases[] = {
      {"key Tab", Control::Of(Key::Tab), [] { return Input::GetKey(Key::Tab); },
       [] { return Input::GetKeyDown(Key::Tab); }, [] { return Input::GetKeyUp(Key::Tab); }},
      {"key by name", *ParseControl("p"), [] { return Input::GetKey("p"); },
       [] { return Input::GetKeyDown("p"); }, [] { return Input::GetKeyUp("p"); }},
      {"left shift", *ParseControl("left shift"), [] { return Input::GetKey(Key::LeftShift); },
       [] { return Input::GetKeyDown("LeftShift"); }, [] { return Input::GetKeyUp("left shift"); }},
      {"right mouse", Control::Mouse(1), [] { return Input::GetMouseButton(1); },
       [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButtonUp(1); }},
      {"raw button 19", Control::Joystick(19), [] { return Input::GetJoystickButton(19); },
       [] { return Input::GetJoystickButtonDown(19); },
       [] { return Input::GetJoystickButtonUp(19); }},
      {"named Jump", Control::Of(Key::Space), [] { return Input::GetButton("Jump"); },
       [] { return Input::GetButtonDown("Jump"); }, [] { return Input::GetButtonUp("Jump"); }},
      {"named RB from its pad button", Control::Joystick(5), [] { return Input::GetButton("RB"); },
       [] { return Input::GetButtonDown("RB"); }, [] { return Input::GetButtonUp("RB"); }},
  };
  // The cases share one engine, so each ends released and idle before the next begins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    in().Press(c.control);
    EXPECT_FALSE(c.held()) << "nothing changes between frames";
    Frame();
    EXPECT_TRUE(c.held());
    EXPECT_TRUE(c.down());
    EXPECT_FALSE(c.up());
    Frame();
    EXPECT_TRUE(c.held());
    EXPECT_FALSE(c.down());
    in().Release(c.control);
    Frame();
    EXPECT_FALSE(c.held());
    EXPECT_TRUE(c.up());
    Frame();
    EXPECT_FALSE(c.up());
  }
}

TEST_F(InputTest, TapAndPressReleaseBetweenFramesAreSeenForOneFrame) {
  // Neither key is down any more when the frame starts, yet both must read as pressed in it. The
  // release is put off to the following frame, so a press shorter than a frame is not lost.
  in().Tap(Control::Of(Key::Alpha8));
  in().Press(Control::Of(Key::Alpha9));
  in().Release(Control::Of(Key::Alpha9));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("8"));
  EXPECT_TRUE(Input::GetKeyDown("9"));
  EXPECT_TRUE(Input::GetKey("9"));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("8"));
  EXPECT_TRUE(Input::GetKeyUp("9"));
  EXPECT_FALSE(Input::GetKey("8"));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp("8"));
}

// A reset silences whatever is held at that moment. A control counts again only after it has
// returned to rest and been pressed anew.
TEST_F(InputTest, ResetReadsHeldInputAsReleasedUntilPressedAgain) {
  in().Press(Control::Of(Key::Space));
  in().Press(Control::Of(Key::D));
  in().SetAxis(10, 1);  // right trigger fully in
  Frame();
  ASSERT_TRUE(Input::GetButtonDown("Jump"));
  ASSERT_EQ(Input::GetAxisRaw("Right Trigger"), 1);

  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "this frame's edge is gone too";
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::GetAxisRaw("Right Trigger"), 0);
  // Space, D and the trigger are still physically held here. Several frames are run to show that
  // the held state does not come back as a new press.
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Right Trigger"), 0);
  }
  // Space and the trigger go back to rest for one frame while D stays down. The last check can
  // then tell that the suppression is kept per control and does not end for all of them together.
  in().Release(Control::Of(Key::Space));
  in().SetAxis(10, 0);
  Frame();
  EXPECT_FALSE(Input::GetButtonUp("Jump")) << "a suppressed button lifts silently";
  in().Press(Control::Of(Key::Space));
  in().SetAxis(10, 1);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(Input::GetAxisRaw("Right Trigger"), 1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "D was never let go";
}

TEST_F(InputTest, KeyAxesSmoothWhileRawAxesJumpAndDeadZonesCut) {
  in().Press(Control::Of(Key::D));
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The smoothed value climbs by 3 per second, so one frame gives 3 / 60 = 0.05 while the raw axis
  // is already at 1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0 / 60, 1e-5);
  // Half a second would add 1.5, so the value must have been capped at exactly 1.
  engine.RunFor(0.5);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  in().Release(Control::Of(Key::D));
  in().Press(Control::Of(Key::A));
  Frame();
  // Without the snap to 0 the value would have moved from 1 to only 0.95.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0 / 60, 1e-5) << "snap: reversing starts at 0";

  in().Release(Control::Of(Key::A));
  in().SetAxis(1, 0.1f);  // inside the stick's dead zone
  // Far smaller than the 0.1 that is cut on axis 1, with both signs, so a dead zone or a lost sign
  // on the raw axes would show.
  in().SetAxis(3, 0.001f);
  in().SetAxis(4, -0.001f);
  engine.RunFor(1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_GT(Input::GetAxis("Axis 3"), 0) << "the raw axes have no dead zone";
  EXPECT_LT(Input::GetAxis("Axis 4"), 0);
  EXPECT_EQ(Input::GetAxis("Axis 5"), 0);
  in().SetAxis(2, -1);  // stick pushed up: the pad's y axis points down
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
}

// GetTouch takes a position in the current list, not a finger id: finger 3 is touch 0 here.
TEST_F(InputTest, TouchesReportBeganMovedStationaryEnded) {
  in().TouchDown(3, {100, 200});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  in().TouchMove(3, {110, 195});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured since the previous frame: 110 - 100 = 10 and 195 - 200 = -5.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -5));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  in().TouchUp(3);
  Frame();
  // A lifted finger stays in the list for one frame so that Ended can be read, and is dropped in
  // the next.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, UnknownNamesReadAsReleased) {
  // Something is really held, so an unknown name that fell back to another input would be noticed.
  in().Press(Control::Of(Key::Space));
  Frame();
  EXPECT_FALSE(Input::GetButton("NoSuchButton"));
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0);
  EXPECT_FALSE(Input::GetKey("no such key"));
  // Both numbers lie just past the end: raw axes run from 1 to 28, and button 19 is read in the
  // edge test.
  EXPECT_EQ(Input::GetJoystickAxis(29), 0);
  EXPECT_FALSE(Input::GetJoystickButton(20));
}

// On-screen buttons press named inputs without a key behind them.
class VirtualPressTest : public InputTest {
 protected:
  InputService& service() { return *engine.service<InputService>(); }
};

TEST_F(VirtualPressTest, ReadsAsAKeyOfItsInputFromTheNextFrame) {
  for (const char* name : {"Jump", "Right Trigger", "X", "RB"}) {
    SCOPED_TRACE(name);
    service().PressVirtual(name);
    EXPECT_FALSE(Input::GetButton(name)) << "nothing changes between frames";
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(name));
    EXPECT_TRUE(Input::GetButton(name));
    EXPECT_EQ(Input::GetAxisRaw(name), 1);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown(name));
    EXPECT_TRUE(Input::GetButton(name));
    EXPECT_GT(Input::GetAxis(name), 0) << "the smoothed axis follows as for a key";
    service().ReleaseVirtual(name);
    EXPECT_TRUE(Input::GetButton(name));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp(name));
    EXPECT_FALSE(Input::GetButton(name));
    EXPECT_EQ(Input::GetAxisRaw(name), 0);
    Frame();
    EXPECT_FALSE(Input::GetButtonUp(name));
  }
  // Jump is bound to Space, but a virtual press acts on the named input alone and must not show up
  // as the key.
  EXPECT_FALSE(Input::GetKey(Key::Space)) << "no key was pressed";
}

TEST_F(VirtualPressTest, ShortPressesCountedHoldersAndUnknownNames) {
  // Pressed and let go between two frames: still one frame down.
  service().PressVirtual("Jump");
  service().ReleaseVirtual("Jump");
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));

  // Two holders: the input stays held until both have let go.
  service().PressVirtual("X");
  service().PressVirtual("X");
  Frame();
  service().ReleaseVirtual("X");
  Frame();
  EXPECT_TRUE(Input::GetButton("X"));
  EXPECT_FALSE(Input::GetButtonUp("X"));
  service().ReleaseVirtual("X");
  service().ReleaseVirtual("X");  // one release too many changes nothing
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("X"));
  // Had the extra release taken the holder count to -1, this press would only bring it back to 0
  // and X would read as released.
  service().PressVirtual("X");
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("X")) << "the extra release left no debt";
  service().ReleaseVirtual("X");

  service().PressVirtual("NoSuchInput");
  Frame();
  EXPECT_FALSE(Input::GetButton("NoSuchInput"));
}

// The holder is still counted after the reset, so Jump has to be released and seen at rest before
// a new press gives a down edge.
TEST_F(VirtualPressTest, HeldThroughAResetItReadsReleasedUntilPressedAgain) {
  service().PressVirtual("Jump");
  Frame();
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
  service().ReleaseVirtual("Jump");
  Frame();
  EXPECT_FALSE(Input::GetButtonUp("Jump")) << "a suppressed button lifts silently";
  service().PressVirtual("Jump");
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

// Messages are matched as substrings, so an expectation may leave out the file name, as the last
// two do.
TEST(InputBindingsTest, BadBindingsNameFileInputAndField) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"inputs": [{"name": "Jump", "positive": ["spacebarr"]}]})",
       "in.json, input \"Jump\", field positive: unknown key or button \"spacebarr\""},
      {R"({"inputs": [{"name": "Look", "axes": [29]}]})",
       "in.json, input \"Look\", field axes: expected a raw axis number 1 to 28"},
      {R"({"inputs": [{"name": "A"}, {"name": "A"}]})", "input \"A\": a second input"},
      {R"({"inputs": [{"name": "A", "gravty": 3}]})", "field gravty: unknown field"},
  };
  for (const auto& c : cases) {
    try {
      (void)InputBindings::Parse(Json::parse(c.json), "in.json");
      // Reached only when Parse accepts the bad text. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(InputBindingsTest, ShippedBindingsCoverTheGamesNames) {
  const auto b = InputBindings::Load(std::string(ZARN_CONTENT_DIR) + "/input.json");
  // "Axis 1" and "Axis 28" are the two ends of the raw axis range.
  for (const char* n : {"Horizontal", "Vertical", "Left Trigger", "Right Trigger", "Jump", "B", "X",
                        "RB", "FlashLight", "Submit", "Cancel", "Axis 1", "Axis 28"})
    EXPECT_NE(b.Find(n), nullptr) << n;
}

}  // namespace
}  // namespace zarn
