// The handle panels in and out of order, the dial groups in any order and
// their buttons' clips, the props a shot knocks over, the radios.
#include "ObjectsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "player/Interactive_Objects.h"
#include "player/Manager_Place.h"
#include "player/Manager_Place_2.h"
#include "player/Puzzle_00.h"
#include "player/Radio_Objects.h"
#include "player/Rotate_OBJ.h"
#include "state/GameManager.h"

namespace zarn::testing {
namespace {

// Runs both panel types on the same four handles. Tests pull handles through Object_Event and read
// the panel's own fields, or the riddle flag that the island panel sets.
class PanelTest : public ObjectsGame {
 protected:
  // A panel of kind `kind` with handles 0 to 3, each on the real handle clips.
  void Panel(const char* kind) {
    // The kind becomes the component's type name, so one scene text serves both managers. The
    // position of a handle in "paneles" is its number.
    std::string objs = R"([{"name": "Panel", "components": [{"type": ")" + std::string(kind) +
                       R"(", "paneles": ["/Handle0", "/Handle1", "/Handle2", "/Handle3"]}]})";
    for (int i = 0; i < 4; ++i)
      objs += ", " + Thing("Handle" + std::to_string(i), i,
                           R"(, "manager": "/Panel", "animations": ["pull", "back"])",
                           R"({"type": "Animator", "controller": "Handle"}, )");
    // Each handle's bar turns on a pivot, as the island's handles do.
    for (int i = 0; i < 4; ++i) {
      // The search includes the "name" key because "/Handle0" also stands in the panel's list. It
      // depends on Thing writing the key with exactly this spacing.
      const std::string key = "\"name\": \"Handle" + std::to_string(i) + "\"";
      const auto at = objs.find(key);
      objs.insert(at + key.size(), R"(, "children": [{"name": "Pivot"}])");
    }
    Load(objs + "]");
  }
  Objects& Handle(int i) const { return Of(("Handle" + std::to_string(i)).c_str()); }
  // A frame runs after each pull, including the last, which matters when a test measures time from
  // a Mark that follows.
  void Pull(std::initializer_list<int> order) {
    for (int i : order) {
      Handle(i).Object_Event();
      engine->Step(kFrame);
    }
  }
  [[nodiscard]] bool Riddle() const { return OnGM<GameManager>().atc_riddlers[0]; }
};

TEST_F(PanelTest, TheIslandPanelSolvesOnTheFourthPullInOrder) {
  Transcript::Capture capture;
  Panel("Manager_Place");
  // The order that solves this panel is 3, 1, 2, 0; three correct pulls alone must not set the
  // flag.
  Pull({3, 1, 2});
  EXPECT_FALSE(Riddle());
  Mark();
  // Called directly and not through Pull, so no frame passes after Mark. The flag is set within
  // the call, while the sound waits for the clock.
  Handle(0).Object_Event();
  EXPECT_TRUE(Riddle());
  RunTo(1 - kFrame);
  EXPECT_EQ(Played(15), 0);
  RunTo(1 + kFrame);
  EXPECT_EQ(Played(15), 1) << "the solved sound a second later";
  RunTo(3);
  EXPECT_TRUE(Notified(capture, 1));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Handle(i).used) << "handles stay pulled";
  // Freeing the handle by hand lets it be pulled again, so the refusal must come from the solved
  // panel. Clip 5 still plays: four pulls and this one make five.
  Handle(2).used = false;
  Handle(2).Object_Event();
  EXPECT_EQ(Named("Panel")->GetComponent<Manager_Place>()->pCount, 4) << "takes no more";
  EXPECT_EQ(Played(5), 5);
}

TEST_F(PanelTest, AWrongOrderSendsEveryHandleBackAfterOnePointTwoSeconds) {
  Panel("Manager_Place");
  auto& panel = *Named("Panel")->GetComponent<Manager_Place>();
  // Three pulls of handle 3 count once. The next three fill the panel with 3, 0, 1, 2, which is
  // wrong, so the fourth counted pull clears pCount and panels at once; the handles themselves
  // follow later.
  Pull({3, 3, 3});
  EXPECT_EQ(panel.pCount, 1) << "a pulled handle does not count twice";
  Pull({0, 1, 2});
  EXPECT_EQ(panel.pCount, 0);
  EXPECT_EQ(panel.panels, std::vector<int>(4, 0));
  EXPECT_FALSE(Riddle());
  Mark();
  // Pull ran one frame after the last handle, before Mark, so the 1.2 seconds end about one frame
  // early on this clock. Hence two frames are taken off here.
  RunTo(1.2 - 2 * kFrame);
  EXPECT_TRUE(Handle(1).used);
  RunTo(1.2 + kFrame);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Handle(i).used) << i;
  // The handles are free at 1.2 seconds, but the bar needs the rest of the return clip before its
  // angle can be measured.
  RunTo(2);
  const float bar = ToEulerDegrees(Named("Handle1")->Find("Pivot")->localRotation()).x;
  EXPECT_NEAR(bar, 0, 0.5f) << "the handle is back up";
  Pull({3, 1, 2, 0});
  EXPECT_TRUE(Riddle()) << "and the panel can be solved after a reset";
}

TEST_F(PanelTest, TheHousePanelHasItsOwnOrder) {
  Panel("Manager_Place_2");
  OnGM<GameManager>().chapter = 1;
  auto& panel = *Named("Panel")->GetComponent<Manager_Place_2>();
  // The island's solution serves as the wrong order here. The wait that follows is needed because
  // a handle that is still pulled would not count in the second try.
  Pull({3, 1, 2, 0});
  EXPECT_FALSE(panel.completed);
  RunTo(1.5);
  Pull({1, 0, 3, 2});
  EXPECT_TRUE(panel.completed);
  EXPECT_FALSE(Riddle()) << "the island's riddle is not the house's";
}

// ---- the dials ----

class DialTest : public ObjectsGame {
 protected:
  // Builds twelve symbols, S0 to S11, in one list on the puzzle, and one button for each of the
  // three groups. Group g owns symbols 4g to 4g + 3, so group 2 is S8 to S11.
  void SetUp() override {
    ObjectsGame::SetUp();
    std::string objs = R"([{"name": "Dials", "components": [{"type": "Puzzle_00", "obj": [)";
    for (int n = 0; n < 12; ++n)
      objs += std::string(n ? ", " : "") + "\"/S" + std::to_string(n) + "\"";
    objs += "]}]}";
    for (int n = 0; n < 12; ++n)
      objs += R"(, {"name": "S)" + std::to_string(n) +
              R"(", "tag": "Object_PZ", "components": [{"type": "Rotate_OBJ"}]})";
    // Buttons take the ids 15 to 17, one per group. Each lists the puzzle first and then itself in
    // its objects.
    for (int g = 0; g < 3; ++g)
      objs += ", " + Thing("Button" + std::to_string(g), 15 + g,
                           R"(, "objects": ["/Dials", "/Button)" + std::to_string(g) + R"("])",
                           R"({"type": "Animator", "controller": "Button"}, )");
    Load(objs + "]");
  }
  Rotate_OBJ& Symbol(int n) const {
    return *Named(("S" + std::to_string(n)).c_str())->GetComponent<Rotate_OBJ>();
  }
  Puzzle_00& dials() const { return *Named("Dials")->GetComponent<Puzzle_00>(); }
  void Turn(int n, int steps) {
    for (int i = 0; i < steps; ++i) Symbol(n).Interact();
  }
  // Sets group g to its solution.
  void Solve(int g) {
    // Row g holds the number of 45-degree turns for each symbol: group 0 needs 135, 270, 225 and
    // 45 degrees. The counts are right only if the symbols start from zero.
    static const int kTurns[3][4] = {{3, 6, 5, 1}, {4, 2, 3, 5}, {5, 3, 2, 5}};
    for (int k = 0; k < 4; ++k) Turn(4 * g + k, kTurns[g][k]);
  }
};

TEST_F(DialTest, ASymbolTurnsByEighthsAndIsBackAtZeroAfterEight) {
  Turn(0, 3);
  EXPECT_FLOAT_EQ(Symbol(0).rot_val, 135);
  Turn(0, 3);
  EXPECT_FLOAT_EQ(Symbol(0).rot_val, 270);
  // Eight turns make 360 degrees, which must read as 0 and not as 360.
  Turn(0, 2);
  EXPECT_FLOAT_EQ(Symbol(0).rot_val, 0);
  EXPECT_EQ(Played(26), 8);
}

TEST_F(DialTest, AWrongGroupIsTurnedBackAndTheRightOneStaysSolved) {
  // S0 now has its correct value, 135, but the other three symbols are still at 0, so the group as
  // a whole fails.
  Turn(0, 3);
  dials().Check(0);
  EXPECT_FALSE(dials().solved[0]);
  EXPECT_EQ(dials().val, (std::vector<float>{135, 0, 0, 0}));
  EXPECT_NEAR(Angle(Named("S0")->rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f) << "back to no rotation";
  EXPECT_FLOAT_EQ(Symbol(0).rot_val, 135) << "the value waits for the next turn";
  // The next turn starts from the turned-back rotation, not from the old 135. Eight turns
  // therefore end at zero, where the counts in Solve begin.
  Turn(0, 8);
  Solve(0);
  dials().Check(0);
  EXPECT_TRUE(dials().solved[0]);
  // Takes S1 from its solution of 270 to 315. A fresh check would fail the group and turn it back.
  Turn(1, 1);
  dials().Check(0);
  EXPECT_TRUE(dials().solved[0]) << "a solved group is not checked again";
  EXPECT_FLOAT_EQ(Symbol(1).rot_val, 315);
  // 315 degrees lies 45 from no rotation by the shorter way round, so 45 means that the symbol was
  // left where it was.
  EXPECT_NEAR(Angle(Named("S1")->rotation(), Quat(1, 0, 0, 0)), 45, 1e-2f) << "nor reset";
}

class DialOrderTest : public DialTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(DialOrderTest, TheGroupsMaySolveInAnyOrderAndCompleteOnTheLast) {
  const auto order = GetParam();
  for (int i = 0; i < 3; ++i) {
    // Checked before each group, so completing after only one or two groups fails in whichever
    // order they come.
    EXPECT_FALSE(dials().completed);
    Solve(order[i]);
    dials().Check(order[i]);
    EXPECT_TRUE(dials().solved[order[i]]);
  }
  EXPECT_TRUE(dials().completed);
}

INSTANTIATE_TEST_SUITE_P(Dials, DialOrderTest,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{2, 0, 1},
                                           std::array<int, 3>{1, 2, 0}));

TEST_F(DialTest, AButtonChecksItsGroupAndItsClipReportsTheResult) {
  Objects& button = Of("Button1");
  // The symbols of group 1 are all at zero, so this press must be refused. The outcome is read
  // only after the clip has had time to play.
  button.Object_Event();
  EXPECT_TRUE(button.used);
  RunTo(0.45);
  EXPECT_EQ(Played(28), 1) << "not solved: the refusal sound and the way back";
  RunTo(1.2);
  EXPECT_FALSE(button.used) << "the return clip frees the button";
  EXPECT_FALSE(Named("Button1")->GetComponent<Animator>()->GetBool("button_rev"));
  // The refused check left these symbols without rotation, so the counts in Solve still fit.
  Solve(1);
  // Restarts the clock, so that 0.45 and 1 are measured from the second press.
  Mark();
  button.Object_Event();
  RunTo(0.45);
  EXPECT_EQ(Played(27), 1) << "solved";
  EXPECT_TRUE(dials().solved[1]);
  RunTo(1);
  EXPECT_FALSE(button.used);
}

// ---- props and radios ----

TEST_F(ObjectsGame, APropFallsOnTheFirstShotOnlyAndIsGoneFifteenSecondsLater) {
  Load(R"([{"name": "Crate", "tag": "Interactive_Object", "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
      {"type": "Interactive_Objects", "rb": "/Crate"}]}])");
  auto& prop = *Named("Crate")->GetComponent<Interactive_Objects>();
  prop.TakeImpact();
  EXPECT_TRUE(prop.block);
  EXPECT_FALSE(Named("Crate")->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(Named("Crate")->layer(), 19);
  RunTo(5);
  // The layer is changed by hand so that a second fall would show by setting 19 again. The shot at
  // five seconds must not extend the crate's life either: it still goes at 15, not 20.
  Named("Crate")->SetLayer(0);
  prop.TakeImpact();
  EXPECT_EQ(Named("Crate")->layer(), 0) << "a second shot changes nothing";
  RunTo(15 - kFrame);
  EXPECT_NE(Named("Crate"), nullptr);
  RunTo(15 + kFrame);
  EXPECT_EQ(Named("Crate"), nullptr);
}

TEST_F(ObjectsGame, ARadioPlaysItsMessagesAsOneShots) {
  Load(R"([{"name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "Radio_Objects", "au": "/Radio", "sounds": ["sfx_01_radio_static", "sfx_02_radio_voice"]}]}])");
  auto& radio = *Named("Radio")->GetComponent<Radio_Objects>();
  // Two calls with no frame between them must count as two plays, and index 1 must leave the clip
  // at index 0 unplayed.
  radio.PlaySound(1);
  radio.PlaySound(1);
  EXPECT_EQ(audio().PlayCount("sfx_02_radio_voice"), 2);
  EXPECT_EQ(audio().PlayCount("sfx_01_radio_static"), 0);
}

}  // namespace
}  // namespace zarn::testing
