// Clips that move transforms: key frames and their interpolation, what an
// animator writes from its states, cross-fades and layers, the animation
// player's fades, and the clip files' mistakes.
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"

namespace zarn {
namespace {

// Receives the key-frame events of the clips below.
class Hinge : public Component {
 public:
  // Compared as a whole list, so an event that fires twice fails a test as surely as one that is
  // missing.
  std::vector<std::string> calls;
  void Opened() { calls.push_back("Opened"); }
  // This string is what the Open clip's event names in its "op".
  static void describe(Describe<Hinge>& d) { d.op("Opened", &Hinge::Opened); }
};
ZARN_REGISTER(Hinge);

// Each key is a time and a vector, with rotations in degrees. A curve with a path moves that
// child, and one without, such as the scale in Slide, moves the animated object itself. Shut has
// no curves, so it shows what happens to properties that a state leaves alone. Spin ends on the
// value it starts with, so its loop has no jump.
const char* kClips = R"({"animations": {
  "clips": {
    "Shut": {"length": 1, "loop": true},
    "Open": {"length": 1, "events": [{"time": 1, "op": "Opened"}],
             "curves": [{"path": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]},
    "Slide": {"length": 2, "curves": [
      {"path": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [2, [4, 0, 0]]]},
      {"property": "scale", "interpolation": "step", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}]},
    "Ease": {"length": 1, "curves": [
      {"path": "Leaf", "property": "position", "interpolation": "smooth",
       "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}]},
    "Spin": {"length": 1, "loop": true, "curves": [
      {"path": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [1, 0, 0]], [1, [0, 0, 0]]]}]},
    "Lift": {"length": 1, "curves": [
      {"path": "Leaf", "property": "position", "keys": [[0, [0, 2, 0]], [1, [0, 2, 0]]]}]}
  },
  "controllers": {
    "Door": {
      "parameters": {"open": "bool", "slide": "bool"},
      "layers": [
        {"name": "Base", "default": "Shut",
         "states": {"Shut": {"clip": "Shut"}, "Open": {"clip": "Open"}, "Slide": {"clip": "Slide"}},
         "transitions": [
           {"from": "Shut", "to": "Open", "when": ["open"]},
           {"from": "Open", "to": "Shut", "when": ["!open"], "duration": 0.5},
           {"from": "Shut", "to": "Slide", "when": ["slide"]}]},
        {"name": "Over", "weight": 0, "states": {"Lifted": {"clip": "Lift"}}}]}
  }}})";

class CurvesTest : public ::testing::Test {
 protected:
  Engine engine{Config()};
  // Static because it runs to initialise engine, before the fixture is complete; it must not use
  // any member.
  static EngineConfig Config() {
    EngineConfig c = testing::BareConfig("curves");
    testing::WriteFile(c.contentDir / "assets" / "animations.json", kClips);
    return c;
  }
  // A door at (10, 0, 0) turned 30 degrees, its leaf a child at rest at
  // (0.5, 0, 0): the clips move the leaf in the door's own frame.
  SceneObject& Door(const char* component) {
    // The component text is spliced in after the Hinge, so the same door can carry either an
    // Animator or an Animation player.
    Json scene = Json::parse(std::string(R"({"objects": [{"name": "Door", "position": [10, 0, 0],
        "rotation": [0, 30, 0], "components": [{"type": "Hinge"}, )") +
                             component + R"(],
        "children": [{"name": "Leaf", "position": [0.5, 0, 0]}]}]})");
    engine.scenes().LoadFromJson("S", scene, "S.json");
    // This frame counts: when a test gets the door, an automatically played clip has already run
    // for 1/60 s.
    engine.Step(1.0 / 60);
    return *FindByName("Door");
  }
  SceneObject& Leaf(SceneObject& door) { return *door.Find("Leaf"); }
  void Run(double s) { engine.RunFor(s); }
};

// Reads the local rotation, so the door's own 30 degrees do not show up in the leaf's yaw.
float Yaw(const SceneObject& o) {
  return ToEulerDegrees(o.localRotation()).y;
}

TEST_F(CurvesTest, KeysInterpolateLinearlySmoothlyOrInSteps) {
  const AnimationLibrary& lib = engine.service<AnimationService>()->library();
  const AnimCurve& slide = lib.FindClip("Slide")->curves[0];
  // The position goes from 0 to 4 in 2 s, which makes 1 at 0.5 s.
  EXPECT_NEAR(slide.SampleVector(0.5f).x, 1.0f, 1e-5f);
  EXPECT_NEAR(slide.SampleVector(-1).x, 0.0f, 1e-5f) << "before the first key: its value";
  EXPECT_NEAR(slide.SampleVector(5).x, 4.0f, 1e-5f) << "after the last key: its value";
  const AnimCurve& step = lib.FindClip("Slide")->curves[1];
  // The value 1 lasts right up to the key at 1 s, and the key's own time already gives 2.
  EXPECT_NEAR(step.SampleVector(0.99f).x, 1.0f, 1e-5f) << "a step holds until the next key";
  EXPECT_NEAR(step.SampleVector(1.0f).x, 2.0f, 1e-5f);
  const AnimCurve& ease = lib.FindClip("Ease")->curves[0];
  // Half way, a smooth curve meets the straight line at 5. Only near the ends do they differ: the
  // line would give 1 at 0.1 and 9 at 0.9, hence the strict bounds below.
  EXPECT_NEAR(ease.SampleVector(0.5f).y, 5.0f, 1e-4f);
  EXPECT_LT(ease.SampleVector(0.1f).y, 1.0f) << "eases out of the first key";
  EXPECT_GT(ease.SampleVector(0.9f).y, 9.0f) << "and into the last";
  const AnimCurve& turn = lib.FindClip("Open")->curves[0];
  // Half of the quarter turn. Rotations are sampled through their own method and turned back into
  // degrees for the check.
  EXPECT_NEAR(ToEulerDegrees(turn.SampleRotation(0.5f)).y, 45.0f, 1e-3f);
}

TEST_F(CurvesTest, AnAnimatorMovesItsChildFromTheStateAndHoldsTheEnd) {
  SceneObject& door = Door(R"({"type": "Animator", "controller": "Door"})");
  auto& anim = *door.GetComponent<Animator>();
  SceneObject& leaf = Leaf(door);
  EXPECT_NEAR(Yaw(leaf), 0.0f, 1e-4f);
  anim.SetBool("open", true);
  Run(0.5);
  // The leaf turns 90 degrees in a second, or 1.5 in a frame, so the tolerance is one frame.
  EXPECT_NEAR(Yaw(leaf), 45.0f, 1.5f);
  EXPECT_NEAR(leaf.localPosition().x, 0.5f, 1e-5f) << "a property no clip moves keeps its value";
  // The total is now 1.5 s, well past the end of the 1 s clip.
  Run(1.0);
  EXPECT_NEAR(Yaw(leaf), 90.0f, 1e-3f) << "a clip that does not loop holds its last key";
  // Exactly one entry: holding the last key must not fire the end event again.
  EXPECT_EQ(door.GetComponent<Hinge>()->calls, std::vector<std::string>{"Opened"})
      << "the key-frame event still fires at its time";
  EXPECT_NEAR(Yaw(door), 30.0f, 1e-3f) << "the door itself is not moved";
}

TEST_F(CurvesTest, ACrossFadeBlendsTheTwoStatesAndAStateWithoutCurvesGivesTheRest) {
  SceneObject& door = Door(R"({"type": "Animator", "controller": "Door"})");
  auto& anim = *door.GetComponent<Animator>();
  SceneObject& leaf = Leaf(door);
  anim.SetBool("open", true);
  // Long enough for Open to reach its end, so the fade starts from a steady 90 degrees and only
  // the blend changes the yaw.
  Run(1.2);
  ASSERT_NEAR(Yaw(leaf), 90.0f, 1e-3f);
  anim.SetBool("open", false);  // back to "Shut" over 0.5 s
  Run(0.25);
  EXPECT_TRUE(anim.IsInTransition());
  // At 0.25 s of a 0.5 s fade each state has half the weight: 90 and the rest of 0 give 45. One
  // frame of the fade moves the leaf 3 degrees, which the tolerance covers.
  EXPECT_NEAR(Yaw(leaf), 45.0f, 4.0f) << "half way between open and the rest";
  Run(0.3);
  EXPECT_FALSE(anim.IsInTransition());
  EXPECT_NEAR(Yaw(leaf), 0.0f, 1e-3f) << "the shut state has no curve: the leaf is back at rest";
}

TEST_F(CurvesTest, ALayerBlendsOverTheOnesBelowByItsWeight) {
  SceneObject& door = Door(R"({"type": "Animator", "controller": "Door"})");
  auto& anim = *door.GetComponent<Animator>();
  SceneObject& leaf = Leaf(door);
  anim.SetBool("slide", true);
  Run(1.1);
  // Slide moves 2 units a second, so 1.1 s gives 2.2.
  EXPECT_NEAR(leaf.localPosition().x, 2.2f, 0.05f);
  EXPECT_NEAR(leaf.localPosition().y, 0.0f, 1e-5f) << "a layer of weight 0 changes nothing";
  // The scale key at 1 s has just been passed, and because the curve is stepped the value is the
  // full 2 and nothing between.
  EXPECT_NEAR(door.localScale().x, 2.0f, 1e-5f) << "the step key of the door's own scale";
  anim.SetLayerWeight(1, 0.5f);
  Run(1.0 / 60);
  // Lift holds y at 2, and half of that over the base layer's 0 is 1.
  EXPECT_NEAR(leaf.localPosition().y, 1.0f, 1e-4f);
  // After one more frame the slide alone would be at about 2.23; half of it blended with the
  // lift's 0 is about 1.12.
  EXPECT_NEAR(leaf.localPosition().x, 1.12f, 0.05f) << "half of the slide, half of the lift's 0";
}

TEST_F(CurvesTest, FrozenTimeFreezesThePose) {
  SceneObject& door = Door(R"({"type": "Animator", "controller": "Door"})");
  door.GetComponent<Animator>()->SetBool("open", true);
  Run(0.3);
  // Taken in the middle of the turn, at about 27 degrees, so a pose that kept moving or jumped
  // back to rest would be noticed.
  const float yaw = Yaw(Leaf(door));
  Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_FLOAT_EQ(Yaw(Leaf(door)), yaw);
  // The scale is static and would outlive this engine, so the test restores it.
  Time::SetTimeScale(1);
}

TEST_F(CurvesTest, TheAnimationPlayerLoopsAndCrossFadesFromThePoseItHad) {
  SceneObject& door = Door(
      R"({"type": "Animation", "clip": "Spin", "clips": ["Spin", "Ease"], "playAutomatically": true})");
  auto& player = *door.GetComponent<Animation>();
  SceneObject& leaf = Leaf(door);
  // One frame is taken off for the one that Door already stepped, which makes 1.25 s in all. In
  // its second pass Spin is then at 0.25 s, half way to the key with x = 1.
  Run(1.25 - 1.0 / 60);  // a quarter of the second pass
  EXPECT_NEAR(leaf.localPosition().x, 0.5f, 0.05f) << "a looping clip starts over";
  const float x = leaf.localPosition().x;
  ASSERT_TRUE(player.CrossFade("Ease", 0.5f));
  // Half of the fade. Ease keeps x at 0, so whatever is left of x comes from the old pose; the
  // bounds only ask that it is shrinking and not gone.
  Run(0.25);
  EXPECT_GT(leaf.localPosition().x, 0.1f * x) << "still part of the old pose";
  EXPECT_LT(leaf.localPosition().x, x);
  // At 0.55 s the 0.5 s fade has ended, and x must be exactly what Ease says.
  Run(0.3);
  EXPECT_NEAR(leaf.localPosition().x, 0.0f, 1e-4f) << "the fade is over: only the new clip";
  // Ease has now run 1.05 s, beyond its length. The player stops, but the leaf keeps the last
  // key's y of 10.
  Run(0.5);
  EXPECT_NEAR(leaf.localPosition().y, 10.0f, 1e-4f);
  EXPECT_FALSE(player.isPlaying());
}

TEST(CurvesContentTest, BadCurvesNameTheClipAndTheField) {
  struct Case {
    const char* clip;
    const char* message;
  };
  // Each case breaks one rule of the curve format, and the message is matched as a part of the
  // error text, so the wording in the loader and here must change together.
  const Case cases[] = {
      {R"({"length": 1, "curves": [{"property": "colour", "keys": [[0, [0, 0, 0]]]}]})",
       "clip \"C\", curve 0: property: must be position, rotation or scale"},
      {R"({"length": 1, "curves": [{"property": "position", "keys": []}]})",
       "clip \"C\", curve 0: keys: expected a list of [time, [x, y, z]]"},
      {R"({"length": 1, "curves": [{"property": "position", "keys": [[2, [0, 0, 0]]]}]})",
       "outside the clip's length"},
      {R"({"length": 1, "curves": [{"property": "position", "keys": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}]})",
       "keys: times must not go back"},
      {R"({"length": 1, "curves": [{"property": "scale", "keys": [[0, [1, 1]]]}]})",
       "keys: expected a vector [x, y, z]"},
      {R"({"length": 1, "curves": [{"property": "scale", "interpolation": "cubic", "keys": [[0, [1, 1, 1]]]}]})",
       "interpolation: must be linear, smooth or step"},
      {R"({"length": 1, "curves": [{"property": "scale", "keys": [[0, [1, 1, 1]]]},
                                   {"property": "scale", "keys": [[0, [2, 2, 2]]]}]})",
       "curve 1: a second curve for the same path and property"},
  };
  for (const Case& c : cases) {
    EngineConfig config = testing::BareConfig("curves-bad");
    // Every case is wrapped as a clip called C, the name that the messages quote.
    testing::WriteFile(config.contentDir / "assets" / "animations.json",
                       std::string(R"({"animations": {"clips": {"C": )") + c.clip + "}}}");
    try {
      Engine e{config};
      ADD_FAILURE() << "accepted: " << c.clip;
    } catch (const ContentError& err) {
      EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos)
          << err.what() << "\nwanted: " << c.message;
    }
  }
}

TEST(CurvesContentTest, SeveralAssetFilesAddClipsToTheOneLibrary) {
  EngineConfig config = testing::BareConfig("curves-files");
  testing::WriteFile(config.contentDir / "assets" / "a.json",
                     R"({"animations": {"clips": {"A": {"length": 1}}}})");
  // The second file has the same "clips" section with a different name in it; loading it must add
  // to the library and not replace what the first file gave.
  testing::WriteFile(config.contentDir / "assets" / "b.json",
                     R"({"animations": {"clips": {"B": {"length": 2}}}})");
  Engine e{config};
  const AnimationLibrary& lib = e.service<AnimationService>()->library();
  EXPECT_NE(lib.FindClip("A"), nullptr);
  EXPECT_NE(lib.FindClip("B"), nullptr);
}

}  // namespace
}  // namespace zarn
