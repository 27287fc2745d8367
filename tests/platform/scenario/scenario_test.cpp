/*
 * Plays short scripts against an engine holding two Panel objects, and checks the exit code, the
 * message and what the panels hold afterwards. A script passes through two stages: reading, where
 * bad text gives exit code 2, and running, where a step that fails gives 1 and ends the script; 0
 * means every step passed. The engine belongs to the fixture, so several runs within one test act
 * on the same panels and add to the same frame and fault counts.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/input/InputService.h"
#include "platform/scenario/Scenario.h"

namespace zarn {
namespace {

// The component the scripts act on. It offers a string, a whole number, a list and a reference for
// the field steps, and operations that succeed, fault at once or fault later for the call steps.
class Panel : public Component {
 public:
  // The fault test looks for "idle" to show that the step after a fault did not run, so no
  // successful step may change it there.
  std::string text = "idle";
  int presses = 0;
  // With two elements, [1] is the last valid index and [5] is well formed but past the end, so it
  // fails only when the step runs.
  std::vector<float> levels{0.5f, 0.25f};
  // Filled from the scene as "/B", which lets Panel.next.presses on A read the panel on B although
  // B is inactive.
  Ref<Panel> next;
  // Adds to the count but replaces the text, so repeated calls show up as a sum: 2 and then 3
  // would leave 5.
  void Press(int times, std::string label) {
    presses += times;
    text = label;
  }
  void Break() { throw GameFault("the panel is broken"); }
  // A routine can fault at two moments. With 0 it throws before its first wait, which fails the
  // calling step; with 0.1 the call succeeds and the throw comes in a later frame.
  Routine BreakSoon(float sec) {
    if (sec <= 0) throw GameFault("no time at all");
    co_await Wait(sec);
    throw GameFault("broke later");
  }
  // Scripts reach the panel by the strings given here. A name that is not listed, such as
  // "pressed" or "Nothing", is answered with "has no field" or "has no operation".
  static void describe(Describe<Panel>& d) {
    d.field("text", &Panel::text)
        .field("presses", &Panel::presses)
        .field("levels", &Panel::levels)
        .field("next", &Panel::next)
        .op("Press", &Panel::Press)
        .op("Break", &Panel::Break)
        .op("BreakSoon", &Panel::BreakSoon);
  }
};
ZARN_REGISTER(Panel);

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    // A is active and found by its tag GM. B has no tag and is inactive, so scripts must name it
    // by scene and path, as Menu:/B.
    engine.scenes().LoadFromJson("Menu", Json::parse(R"({"objects": [
      {"name": "A", "tag": "GM", "components": [{"type": "Panel", "next": "/B"}]},
      {"name": "B", "active": false, "components": [{"type": "Panel"}]}]})"),
                                 "test");
  }
  // Reads and plays `text` as zarn run does: a script that cannot be read
  // is exit code 2 before anything runs.
  int Run(const std::string& text, std::string* message = nullptr) {
    scenario::Script script;
    try {
      // The name given here begins each message, so a fault on the second line reads "t.zsc:2: ".
      script = scenario::Script::Parse(text, "t.zsc");
    } catch (const scenario::Malformed& e) {
      if (message) *message = e.what();
      return 2;
    }
    // The 60 has to agree with the step of 1/60 below: the runner turns seconds into frames with
    // it, so "wait 0.5" becomes 30 frames.
    scenario::Runner r(engine, std::move(script), 60);
    // Advance plays steps until the game has to move on and returns how many frames to step before
    // it is asked again. A negative result means the script has ended, by success or by failure.
    for (int wait = r.Advance(); wait >= 0; wait = r.Advance())
      for (int i = 0; i < wait; ++i) engine.Step(1.0 / 60);
    if (message) *message = r.message();
    return r.exitCode();
  }
  // Built by its initializer before the constructor body runs, which is why the constructor can
  // already load the scene into it.
  Engine engine{testing::BareConfig("scenario")};
};

TEST_F(ScenarioTest, CallSetExpectThroughPathsAndLists) {
  // The raw string passes \r\n on as written, for the script reader to decode in both the call and
  // the expect-text. Expecting 0.75001 where 0.75 was set passes because numbers are compared with
  // a small tolerance. The 5 set on B is read back through A's next, which proves that the path
  // follows the reference.
  EXPECT_EQ(Run(R"(
    # comments and blank lines are skipped
    call tag:GM Panel.Press 2 "two\r\nlines"
    expect tag:GM Panel.presses 2
    expect-text tag:GM "two\r\nlines"
    set tag:GM Panel.levels[1] 0.75
    expect tag:GM Panel.levels[1] 0.75001
    set Menu:/B Panel.presses 5
    expect tag:GM Panel.next.presses 5
    expect-active Menu:/B false
    expect-loaded Menu true
    wait 0.5
    frames 3
  )"),
            0);
  // 30 frames from "wait 0.5" and 3 from "frames 3"; the other steps take no frame of their own.
  EXPECT_EQ(engine.time().frameCount, 33);
}

TEST_F(ScenarioTest, FailedExpectNamesLineAndValueSeen) {
  std::string msg;
  EXPECT_EQ(Run("wait 0.1\nexpect tag:GM Panel.presses 3\nexpect tag:GM Panel.presses 9\n", &msg),
            1);
  EXPECT_EQ(msg, "t.zsc:2: expect failed: tag:GM Panel.presses: expected 3, saw 0");
}

TEST_F(ScenarioTest, MalformedScriptsAreRejected) {
  // An unknown step and a quote left open are both refused by the reader itself, without an engine
  // being involved.
  EXPECT_THROW(scenario::Script::Parse("jump tag:GM\n", "t"), scenario::Malformed);
  EXPECT_THROW(scenario::Script::Parse("expect-text tag:GM \"open\n", "t"), scenario::Malformed);
  std::string msg;
  EXPECT_EQ(Run("expect nothing:here Panel.presses 1\n", &msg), 2);
  EXPECT_EQ(Run("wait soon\n", &msg), 2);
  // "tag:Nobody" is a well-formed selector, so reading accepts it. That no object answers to it is
  // known only when the step runs, hence 1 and not 2.
  EXPECT_EQ(Run("expect tag:Nobody Panel.presses 1\n", &msg), 1);
  EXPECT_NE(msg.find("no object tag:Nobody"), std::string::npos) << msg;
}

// Every step's arguments are checked when the file is read: a bad one is
// exit code 2 naming the line, before the first step runs.
TEST_F(ScenarioTest, ArgumentsAreCheckedWhenTheFileIsRead) {
  // The step is the text under test, and the message is a part of what the reader must say about
  // it; some cases give only its beginning or its end.
  struct Case {
    const char* step;
    const char* message;
  } cases[] = {
      {"wait 1e300", "wait: \"1e300\" is outside 0 to 1000000"},
      {"wait inf", "wait: \"inf\" is not a finite number"},
      {"wait nan", "wait: \"nan\" is not a finite number"},
      {"wait 1e309", "wait: \"1e309\" is not a finite number"},
      {"wait -1", "wait: \"-1\" is outside 0 to 1000000"},
      {"wait 1 2", "wait: takes 1 argument, got 2"},
      {"frames 1e10", "frames: \"1e10\" is outside 0 to 1000000000"},
      {"frames 99999999999999999999", "frames: \"99999999999999999999\" is outside"},
      {"frames -5", "frames: \"-5\" is outside"},
      {"frames 2.5", "frames: \"2.5\" is not a whole number"},
      {"axis Horizontal nan", "axis: \"nan\" is not a finite number"},
      {"axis Horizontal 4294967297", "axis: \"4294967297\" is outside -1 to 1"},
      {"set tag:GM Panel.presses nan", "set: \"nan\" is not a finite number"},
      {"set tag:GM Panel.presses 1e999", "set: \"1e999\" is too large a number"},
      {"set tag:GM Panel.levels[1e300] 1",
       "set: bad list index \"[1e300]\" in \"Panel.levels[1e300]\""},
      {"set tag:GM Panel.levels[-1] 1", "set: bad list index \"[-1]\""},
      {"set tag:GM Panel.levels[99999999999] 1", "set: bad list index \"[99999999999]\""},
      {"expect tag:GM Panel.levels[1.5] 1", "expect: bad list index \"[1.5]\""},
      {"expect tag:GM Panel.levels[1 1", "expect: bad list index \"[1\" in"},
      {"expect tag:GM Panel.levels]1 1", "expect: \"levels]1\" in \"Panel.levels]1\" is not NAME"},
      {"expect tag:GM Panel..presses 1", "expect: \"Panel..presses\" has an empty part"},
      {"set tag:GM Panel.presses", "set: takes 3 arguments, got 2"},
      {"call tag:GM Panel.Press 1 (1,nan,0)", "call: \"(1,nan,0)\" is not a vector"},
      {"call tag:GM Panel.Press 1 (1,2)", "call: \"(1,2)\" is not a vector"},
      {"call tag:GM", "call: call needs COMPONENT.OPERATION after the object"},
      {"call nowhere Panel.Press 1 x", "call: \"nowhere\" is not an object selector"},
      {"expect tag:GM Panel.presses", "expect: expect takes OBJ COMPONENT.FIELD VALUE"},
      {"expect tag:GM Panel.presses 1 2", "expect: expect takes OBJ COMPONENT.FIELD VALUE"},
      {"expect-active tag:GM maybe", "expect-active: expected true or false, saw \"maybe\""},
      {"expect-loaded Menu", "expect-loaded: takes 2 arguments, got 1"},
      {"expect-sound \"click\" 1e10", "expect-sound: \"1e10\" is outside"},
      {"expect-sound \"click\" -1", "expect-sound: \"-1\" is outside"},
      {"expect-ads interstitial shown 1.5", "expect-ads: \"1.5\" is not a whole number"},
      {"expect-ads interstitial seen 1", "expect-ads: unknown ad counter \"seen\""},
      {"ads-network maybe", "ads-network: expected one of on, off, saw \"maybe\""},
      {"press", "press: takes at least 1 argument, got 0"},
      {"click tag:GM extra", "click: takes 1 argument, got 2"},
      {"warp", "warp: missing argument 1"},
      {"warp somewhere", "warp: \"somewhere\" is not an object selector"},
      {"warp tag:GM tag:GM", "warp: takes 1 argument, got 2"},
      {"walk-to tag:GM nan", "walk-to: \"nan\" is not a finite number"},
      {"walk-to tag:GM 1e300", "walk-to: \"1e300\" is outside 0 to 1000000"},
      {"walk-to tag:GM -1", "walk-to: \"-1\" is outside 0 to 1000000"},
      {"walk-to tag:GM soon", "walk-to: \"soon\" is not a number"},
      {"walk-to tag:GM Panel.next 5 6", "walk-to: takes 2 to 3 arguments, got 4"},
      {"look-at", "look-at: missing argument 1"},
      {"look-at tag:GM 2", "look-at: takes 1 argument, got 2"},
      {"use tag:GM", "use: takes 0 arguments, got 1"},
      {"expect-near tag:GM tag:GM", "expect-near: takes 3 arguments, got 2"},
      {"expect-near tag:GM 2 3", "expect-near: \"2\" is not an object selector"},
      {"expect-near tag:GM Menu:/B inf", "expect-near: \"inf\" is not a finite number"},
      {"expect-near tag:GM Menu:/B -2", "expect-near: \"-2\" is not a distance"},
      {"expect-near tag:GM Menu:/B 1 2", "expect-near: takes 3 arguments, got 4"},
      {"look-at has:Panel[presses=nan]", "look-at: \"nan\" is not a finite number"},
      {"look-at has:Panel[presses=1e999]", "look-at: \"1e999\" is too large a number"},
      {"look-at has:Panel[presses]", "\"has:Panel[presses]\" is not has:COMPONENT[FIELD=VALUE]"},
      {"look-at has:Panel[presses=1", "is not has:COMPONENT[FIELD=VALUE]"},
      {"look-at has:[presses=1]", "is not has:COMPONENT[FIELD=VALUE]"},
      {"warp has:Nothing[id=1]", "warp: has:Nothing[id=1]: no component type Nothing"},
      {"expect-active has:Panel[pressed=1] true",
       "has:Panel[pressed=1]: Panel has no field pressed"},
      {"set tag:GM Panel.next has:Panel[nope=1]",
       "set: has:Panel[nope=1]: Panel has no field nope"},
  };
  for (const Case& c : cases) {
    std::string msg;
    // The valid call on the first line is the witness: had the script begun to run before its
    // second line was checked, presses would have become 1.
    const std::string text = std::string("call tag:GM Panel.Press 1 \"ran\"\n") + c.step + "\n";
    EXPECT_EQ(Run(text, &msg), 2) << c.step;
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // message begin with the file and the line of the bad step.
    EXPECT_EQ(msg.rfind("t.zsc:2: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.step << " -> " << msg;
  }
  // Checked once after the loop because all cases share the engine; a single run that got through
  // would leave its mark here.
  EXPECT_EQ(FindWithTag<Panel>("GM")->presses, 0) << "nothing of a malformed scenario runs";
  // The wait and frames cases must not have stepped the engine either.
  EXPECT_EQ(engine.time().frameCount, 0);
}

// A raw axis the bindings do not name is taken by its number, read in full:
// "Axis 4294967299" is no axis 3.
TEST_F(ScenarioTest, RawAxesByNumber) {
  // Leaves axis 3 at 0.5, the value the refused names below must not disturb.
  EXPECT_EQ(Run("axis \"Axis 3\" 0.5\nframes 1\n"), 0);
  EXPECT_FLOAT_EQ(InputService::tryGet()->rawAxis(3), 0.5f);
  // 4294967299 is 2^32 + 3 and would turn into 3 if cut to 32 bits. The others are a number with a
  // letter after it, a number that names no axis, a number with a sign, and no number at all.
  for (const char* name : {"Axis 4294967299", "Axis 3x", "Axis 29", "Axis +3", "Axis"}) {
    std::string msg;
    EXPECT_EQ(Run(std::string("axis \"") + name + "\" -0.25\n", &msg), 2) << name;
    EXPECT_NE(msg.find("unknown axis \"" + std::string(name) + "\""), std::string::npos) << msg;
    // The refused script steps nothing, so one frame is stepped here to let a value set by mistake
    // reach the axis before it is read.
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(InputService::tryGet()->rawAxis(3), 0.5f) << name << " moved axis 3";
  }
}

// has:COMPONENT[FIELD=VALUE] finds the first active object whose field has
// the value; the value reads as a step's value does.
TEST_F(ScenarioTest, HasSelectorFindsAnObjectByAFieldValue) {
  // B has presses 3 first, but it is inactive and is not found, so expect-active sees false. Once
  // Press brings A to 3, the selector finds A, with the text quoted or bare, and 3.00001 still
  // matches 3 by the tolerance. A selector that matches nothing counts as not active instead of
  // ending the script.
  EXPECT_EQ(Run(R"(
    set Menu:/B Panel.presses 3
    expect-active has:Panel[presses=3] false
    call tag:GM Panel.Press 3 "three"
    expect has:Panel[presses=3] Panel.text "three"
    expect has:Panel[text="three"] Panel.presses 3
    expect has:Panel[text=three] Panel.presses 3
    expect-active has:Panel[presses=3.00001] true
    expect-active has:Panel[presses=4] false
  )"),
            0);
}

// A call whose operation faults fails the scenario there: exit code 1 with
// the line and the fault, and nothing after it runs.
TEST_F(ScenarioTest, ACallThatFaultsFailsTheScenario) {
  // Each step here reads well and fails only when it meets the component: wrong argument count or
  // type, a number outside int, 1e39 above the largest float of about 3.4e38, or an index past the
  // end of the list.
  struct Case {
    const char* step;
    const char* message;
  } cases[] = {
      {"call tag:GM Panel.Press 1",
       "t.zsc:1: call failed: Panel.Press: Press takes 2 argument(s), got 1"},
      {"call tag:GM Panel.Press \"one\" x",
       "call failed: Panel.Press: expected a number, got string"},
      {"call tag:GM Panel.Press 99999999999 x",
       "call failed: Panel.Press: 99999999999 is outside -2147483648 to 2147483647"},
      {"call tag:GM Panel.Press 1.5 x", "call failed: Panel.Press: 1.5 is not a whole number"},
      {"call tag:GM Panel.Break", "call failed: Panel.Break: the panel is broken"},
      {"call tag:GM Panel.BreakSoon 0",
       "call failed: Panel.BreakSoon: fault in /A:Panel routine: no time at all"},
      {"call tag:GM Panel.Nothing", "call failed: Panel has no operation \"Nothing\""},
      {"set tag:GM Panel.presses 99999999999",
       "set failed: set Panel.presses: 99999999999 is outside -2147483648 to 2147483647"},
      {"set tag:GM Panel.levels[0] 1e39", "set failed: set Panel.levels[0]: 1e+39 is too large"},
      {"set tag:GM Panel.levels[5] 1", "set failed: set Panel.levels[5]"},
  };
  for (const Case& c : cases) {
    std::string msg;
    // The second line would set the text to "after" if the run went on past the fault.
    EXPECT_EQ(Run(std::string(c.step) + "\nset tag:GM Panel.text \"after\"\n", &msg), 1) << c.step;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.step << " -> " << msg;
    EXPECT_EQ(FindWithTag<Panel>("GM")->text, "idle") << c.step << ": the run stops at the fault";
  }
  // A fault after the first wait belongs to the game's frames, not to the call.
  EXPECT_EQ(Run("call tag:GM Panel.BreakSoon 0.1\nwait 0.5\n"), 0);
  // Ten steps failed above and one routine broke later, yet the count is 2: a failed step is not
  // in itself a fault of the engine.
  EXPECT_EQ(engine.faultCount(), 2);
}

}  // namespace
}  // namespace zarn
