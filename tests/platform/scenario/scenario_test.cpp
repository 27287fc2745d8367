#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/scenario/Scenario.h"

namespace zarn {
namespace {

class Panel : public Component {
 public:
  std::string text = "idle";
  int presses = 0;
  std::vector<float> levels{0.5f, 0.25f};
  Ref<Panel> next;
  void Press(int times, std::string label) {
    presses += times;
    text = label;
  }
  static void describe(Describe<Panel>& d) {
    d.field("text", &Panel::text)
        .field("presses", &Panel::presses)
        .field("levels", &Panel::levels)
        .field("next", &Panel::next)
        .op("Press", &Panel::Press);
  }
};
ZARN_REGISTER(Panel);

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    engine.scenes().LoadFromJson("Menu", Json::parse(R"({"objects": [
      {"name": "A", "tag": "GM", "components": [{"type": "Panel", "next": "/B"}]},
      {"name": "B", "active": false, "components": [{"type": "Panel"}]}]})"),
                                 "test");
  }
  int Run(const std::string& text, std::string* message = nullptr) {
    auto script = scenario::Script::Parse(text, "t.zsc");
    scenario::Runner r(engine, std::move(script), 60);
    for (int wait = r.Advance(); wait >= 0; wait = r.Advance())
      for (int i = 0; i < wait; ++i) engine.Step(1.0 / 60);
    if (message) *message = r.message();
    return r.exitCode();
  }
  Engine engine{testing::BareConfig("scenario")};
};

TEST_F(ScenarioTest, CallSetExpectThroughPathsAndLists) {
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
  EXPECT_EQ(engine.time().frameCount, 33);
}

TEST_F(ScenarioTest, FailedExpectNamesLineAndValueSeen) {
  std::string msg;
  EXPECT_EQ(Run("wait 0.1\nexpect tag:GM Panel.presses 3\nexpect tag:GM Panel.presses 9\n", &msg), 1);
  EXPECT_EQ(msg, "t.zsc:2: expect failed: tag:GM Panel.presses: expected 3, saw 0");
}

TEST_F(ScenarioTest, MalformedScriptsAreRejected) {
  EXPECT_THROW(scenario::Script::Parse("jump tag:GM\n", "t"), scenario::Malformed);
  EXPECT_THROW(scenario::Script::Parse("expect-text tag:GM \"open\n", "t"), scenario::Malformed);
  std::string msg;
  EXPECT_EQ(Run("expect nothing:here Panel.presses 1\n", &msg), 2);
  EXPECT_EQ(Run("wait soon\n", &msg), 2);
  EXPECT_EQ(Run("expect tag:Nobody Panel.presses 1\n", &msg), 1);
  EXPECT_NE(msg.find("no object tag:Nobody"), std::string::npos) << msg;
}

}  // namespace
}  // namespace zarn
