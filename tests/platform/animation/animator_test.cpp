/*
 * Runs the animator, the animation player and the content loader on small JSON clips and checks
 * the states and events that result. Building an engine loads the animation file from a temporary
 * content directory, then a scene supplies a Rig holding a Gun and an Animator. Tests set
 * parameters or call Play, move time with Step or RunFor, and read the state names and the Gun's
 * call list, where clip events leave their trace. The remaining tests feed the loader broken
 * content, which must fail while the engine is built, and the game's own animation file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../core/Fixtures.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"
#include "platform/core/ContentDir.h"

namespace zarn {
namespace {

// Receives the key-frame events of the test clips.
class Gun : public Component {
 public:
  // Kept in order of arrival, because tests compare the order and the count as well as the names.
  std::vector<std::string> calls;
  // The time stamp lets a test check when the event fired and not only that it did.
  void LoadMag() { calls.push_back("LoadMag@" + Stamp()); }
  void NoAmmo(bool s) { calls.push_back(std::string("NoAmmo ") + (s ? "true" : "false")); }
  void Step(int foot) { calls.push_back("Step " + std::to_string(foot)); }
  // The engine counts this throw as a fault; the Faulty clip has LoadMag right after it to show
  // that later events survive.
  void Boom() { throw GameFault("boom"); }
  // Two decimals absorb the small error of adding up 1/60 s frames, so an event in the frame at
  // half a second reads exactly 0.50.
  static std::string Stamp() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", Time::time());
    return buf;
  }
  // Clip events find a method by the string given here, so each string must match an "op" in the
  // clips below.
  static void describe(Describe<Gun>& d) {
    d.op("LoadMag", &Gun::LoadMag)
        .op("NoAmmo", &Gun::NoAmmo)
        .op("Step", &Gun::Step)
        .op("Boom", &Gun::Boom);
  }
};
// Registration is what lets the scene text create this component from "type": "Gun".
ZARN_REGISTER(Gun);

// Events sit on the awkward times on purpose: Walk has one at 0 and Reload has one exactly at its
// length, 1.0. Shoot has no clip and no transition out, so a test leaves it with Play. The second
// layer starts at weight 0.
const char* kAnimations = R"({"animations": {
  "clips": {
    "Idle": {"length": 2, "loop": true},
    "Reload": {"length": 1, "events": [
      {"time": 0.5, "op": "LoadMag"}, {"time": 1.0, "op": "NoAmmo", "args": [false]}]},
    "Walk": {"length": 0.5, "loop": true, "events": [{"time": 0, "op": "Step", "args": [0]},
                                                    {"time": 0.25, "op": "Step", "args": [1]}]},
    "Lower": {"length": 0.5},
    "Empty": {"length": 1, "loop": true, "events": [{"time": 0.1, "op": "NoAmmo", "args": [true]}]},
    "Faulty": {"length": 1, "events": [{"time": 0.1, "op": "Boom"}, {"time": 0.2, "op": "LoadMag"}]}
  },
  "controllers": {
    "Gun": {
      "parameters": {"reloading": "bool", "curSpeed": "float", "ammo": {"type": "int", "default": 3},
                     "shoot": "trigger"},
      "layers": [
        {"name": "Base", "default": "Idle",
         "states": {"Idle": {"clip": "Idle"}, "Reload": {"clip": "Reload"}, "Walk": {"clip": "Walk"},
                    "Lower": {"clip": "Lower"}, "Shoot": {}, "Faulty": {"clip": "Faulty"}},
         "transitions": [
           {"from": "Idle", "to": "Reload", "when": ["reloading"]},
           {"from": "Reload", "to": "Idle", "exitTime": 1, "when": ["!reloading"]},
           {"from": "Idle", "to": "Walk", "when": ["curSpeed > 0.5"], "duration": 0.2},
           {"from": "Walk", "to": "Idle", "when": ["curSpeed < 0.5"]},
           {"from": "Any", "to": "Shoot", "when": ["shoot", "ammo > 0"]}]},
        {"name": "Empty", "weight": 0, "states": {"Pose": {"clip": "Empty"}}}]}
  }}})";

// The file has to exist before the Engine is built, because content is read in its constructor.
EngineConfig AnimConfig() {
  EngineConfig c = testing::BareConfig("anim");
  testing::WriteFile(c.contentDir / "assets" / "animations.json", kAnimations);
  return c;
}

// The members initialise in the order they are declared, and each later one needs engine or obj,
// so that order must stay.
class AnimatorTest : public ::testing::Test {
 protected:
  Engine engine{AnimConfig()};
  // This object has a Gun but no Animator: it is the control that must receive no events.
  SceneObject& obj = engine.CreateObject("Weapon");
  Gun& gun = obj.AddComponent<Gun>();
  Animator& anim = MakeAnimator();

  // Returns the animator of the Rig object, not one on obj. Both lookups are dereferenced at once,
  // so the scene text must keep the name Rig and its Animator.
  Animator& MakeAnimator() {
    // Fields are set before the component is created, as a scene file does.
    Json scene = Json::parse(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Gun"}, {"type": "Animator", "controller": "Gun"}]}]})");
    engine.scenes().LoadFromJson("S", scene, "S.json");
    return *FindByName("Rig")->GetComponent<Animator>();
  }
  // The Gun beside the animator, which hears the clip events; the member gun belongs to the other
  // object.
  Gun& rigGun() { return *anim.gameObject().GetComponent<Gun>(); }
  // Used where the exact number of frames matters, such as a transition that must happen in the
  // very next one.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(AnimatorTest, ParametersKeepTheirTypesAndUnknownNamesAreIgnored) {
  ASSERT_TRUE(anim.hasController());
  EXPECT_EQ(anim.GetInteger("ammo"), 3) << "default from the controller";
  anim.SetBool("reloading", true);
  anim.SetFloat("curSpeed", 0.25f);
  anim.SetInteger("ammo", 7);
  EXPECT_TRUE(anim.GetBool("reloading"));
  EXPECT_FLOAT_EQ(anim.GetFloat("curSpeed"), 0.25f);
  EXPECT_EQ(anim.GetInteger("ammo"), 7);
  // Unknown names and wrong kinds change nothing.
  anim.SetBool("nope", true);
  // A repeated write must not create the parameter either, which HasParameter checks below.
  anim.SetBool("nope", true);
  // If this were converted, 0 would turn reloading off; likewise true would turn curSpeed into 1
  // instead of 0.25.
  anim.SetFloat("reloading", 0);
  anim.SetBool("curSpeed", true);
  EXPECT_FALSE(anim.HasParameter("nope"));
  EXPECT_TRUE(anim.GetBool("reloading"));
  EXPECT_FLOAT_EQ(anim.GetFloat("curSpeed"), 0.25f);
  anim.Play("NoSuchState");
  anim.CrossFade("NoSuchState", 0.1f);
  // The controller has layers 0 and 1 only, so index 5 must be ignored.
  anim.SetLayerWeight(5, 1);
  EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TransitionsFollowConditionsTriggersAndExitTime) {
  EXPECT_EQ(anim.currentStateName(), "Idle");
  anim.SetBool("reloading", true);
  Frames(1);
  EXPECT_EQ(anim.currentStateName(), "Reload") << "a condition acts in the frame it is set";
  anim.SetBool("reloading", false);
  // Reload has played about 0.52 of its 1 s here, so exitTime 1 still holds it although its
  // condition is already met. The next 0.6 s takes it to about 1.12, past the exit.
  engine.RunFor(0.5);
  EXPECT_EQ(anim.currentStateName(), "Reload") << "waits for its exit time";
  engine.RunFor(0.6);
  EXPECT_EQ(anim.currentStateName(), "Idle");

  anim.SetTrigger("shoot");
  Frames(1);
  EXPECT_EQ(anim.currentStateName(), "Shoot");
  EXPECT_FALSE(anim.GetBool("shoot")) << "the transition used the trigger up";
  anim.Play("Idle");
  anim.SetInteger("ammo", 0);
  // With ammo at 0 the trigger alone is not enough for the Any transition, and a transition that
  // is not taken must not consume it.
  anim.SetTrigger("shoot");
  Frames(2);
  EXPECT_EQ(anim.currentStateName(), "Idle") << "every condition must hold";
  EXPECT_TRUE(anim.GetBool("shoot")) << "an unused trigger stays set";
  anim.ResetTrigger("shoot");
  EXPECT_FALSE(anim.GetBool("shoot"));
}

TEST_F(AnimatorTest, CrossFadeTakesAFractionOfTheCurrentStateAndThenSwitches) {
  // Idle is 2 s long: 0.15 of it is a 0.3 s fade.
  anim.CrossFade("Lower", 0.15f);
  EXPECT_TRUE(anim.IsInTransition());
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_EQ(anim.nextStateName(), "Lower");
  // The fade has run 0.25 s of 0.3 s; the following 0.1 s takes it over the end.
  engine.RunFor(0.25);
  EXPECT_TRUE(anim.IsInTransition());
  engine.RunFor(0.1);
  EXPECT_FALSE(anim.IsInTransition());
  EXPECT_EQ(anim.currentStateName(), "Lower");
  // The new state's clock starts with the fade, not after it: 0.35 s of a 0.5 s clip is 0.7. The
  // tolerance leaves room for a frame, about 0.033.
  EXPECT_NEAR(anim.normalizedTime(), 0.35 / 0.5, 0.05);

  anim.CrossFade("Base.Idle", 0);
  EXPECT_FALSE(anim.IsInTransition()) << "no transition: at once";
  EXPECT_EQ(anim.currentStateName(), "Idle");
  // This duration is in seconds. Read as a fraction of Idle's 2 s it would be a 1 s fade, still
  // running at the 0.6 s where Reload must be current.
  anim.CrossFadeInFixedTime("Reload", 0.5f);
  engine.RunFor(0.4);
  EXPECT_EQ(anim.nextStateName(), "Reload");
  engine.RunFor(0.2);
  EXPECT_EQ(anim.currentStateName(), "Reload");
}

TEST_F(AnimatorTest, ConditionedCrossFadesRunForTheirDuration) {
  anim.SetFloat("curSpeed", 1);
  Frames(1);
  EXPECT_EQ(anim.nextStateName(), "Walk");
  // The transition's 0.2 is in seconds: as a fraction of Idle it would be 0.4 s and not yet over
  // after this 0.25 s. The way back has no duration, so one frame is enough.
  engine.RunFor(0.25);
  EXPECT_EQ(anim.currentStateName(), "Walk");
  anim.SetFloat("curSpeed", 0);
  Frames(1);
  EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, KeyFrameEventsCallOperationsOnTheObjectsComponents) {
  anim.SetBool("reloading", true);
  // reloading stays true, so Reload cannot leave at its end, and running on to 1.2 s also shows
  // that the end event fires just once.
  engine.RunFor(1.2);
  // Reload starts in the first frame and plays that frame's time, so its
  // clip time is the game time; its events are at 0.5 and at its end, 1.0.
  ASSERT_EQ(rigGun().calls.size(), 2u);
  EXPECT_EQ(rigGun().calls[0], "LoadMag@0.50");
  EXPECT_EQ(rigGun().calls[1], "NoAmmo false");
  EXPECT_TRUE(gun.calls.empty()) << "other objects hear nothing";
}

TEST_F(AnimatorTest, LoopingClipsFireEveryPassAndFrozenTimeFiresNothing) {
  anim.SetFloat("curSpeed", 1);  // keeps it walking
  anim.Play("Walk");
  // The third pass would begin at 1.0 s with another Step 0, so the run stops short of it.
  engine.RunFor(0.95);  // two passes of a 0.5 s clip: steps at 0, .25, .5, .75
  std::vector<std::string> want{"Step 0", "Step 1", "Step 0", "Step 1"};
  EXPECT_EQ(rigGun().calls, want);
  Time::SetTimeScale(0);
  engine.RunFor(1.0);
  EXPECT_EQ(rigGun().calls.size(), 4u) << "a frozen game freezes animation";
  // Normalized time counts whole passes instead of wrapping: 0.95 / 0.5 = 1.9.
  EXPECT_NEAR(anim.normalizedTime(), 1.9, 0.05);
  // The time scale is static, so it is put back for whatever test runs next in this process.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, LayersFireEventsOnlyWhileTheyHaveWeight) {
  engine.RunFor(0.5);
  EXPECT_TRUE(rigGun().calls.empty());
  EXPECT_EQ(anim.currentStateName(1), "Pose");
  anim.SetLayerWeight(1, 1);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 1);
  // One second is one full pass of the layer's 1 s clip, so the event at 0.1 is met once wherever
  // its clock stands.
  engine.RunFor(1.0);
  EXPECT_EQ(rigGun().calls, (std::vector<std::string>{"NoAmmo true"}));
}

TEST_F(AnimatorTest, AFaultingEventStopsOnlyItself) {
  anim.Play("Faulty");
  // Compared as a difference, so faults counted earlier do not matter.
  const int faults = engine.faultCount();
  engine.RunFor(0.5);
  EXPECT_EQ(engine.faultCount(), faults + 1);
  ASSERT_EQ(rigGun().calls.size(), 1u) << "the next event still runs";
}

TEST_F(AnimatorTest, OperationsByNameReachTheAnimator) {
  Value args[] = {"reloading", true};
  anim.type().FindOp("SetBool")->call(anim, args);
  EXPECT_TRUE(anim.GetBool("reloading"));
  // A fade of 0 switches inside the call, so the state can be checked without stepping a frame.
  Value fade[] = {"Lower", 0.0};
  anim.type().FindOp("CrossFade")->call(anim, fade);
  EXPECT_EQ(anim.currentStateName(), "Lower");
}

TEST_F(AnimatorTest, TheAnimationPlayerPlaysNamedClips) {
  SceneObject& cam = engine.CreateObject("Holder");
  auto& g = cam.AddComponent<Gun>();
  auto& player = cam.AddComponent<Animation>();
  // Play accepts only names in this list; Idle is in the library and is still refused.
  player.clips = {"Walk", "Reload"};
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.Play("Idle")) << "not in its list";
  EXPECT_TRUE(player.Play("Reload"));
  EXPECT_TRUE(player.IsPlaying("Reload"));
  EXPECT_FALSE(player.IsPlaying("Walk"));
  engine.RunFor(0.6);
  EXPECT_EQ(g.calls.size(), 1u);
  // At 1.1 s the clip is over, and its event at exactly 1.0 must have fired before the player
  // stopped.
  engine.RunFor(0.5);
  EXPECT_FALSE(player.isPlaying()) << "a clip that does not loop ends";
  EXPECT_EQ(g.calls.size(), 2u);
  player.Play("Walk");
  engine.RunFor(2.0);
  EXPECT_TRUE(player.IsPlaying("Walk"));
}

TEST(AnimationContentTest, BadContentNamesTheControllerAndField) {
  struct Case {
    const char* json;
    const char* mention;
  };
  // The large numbers are valid doubles but exceed the largest float, about 3.4e38, so they must
  // be reported and not stored as infinity.
  const Case cases[] = {
      {R"({"animations": {"controllers": {"Door": {"parameters": {"isOpen": "bool"}, "layers": [
          {"states": {"Shut": {}}, "transitions": [{"from": "Shut", "to": "Shut", "when": ["isOpn"]}]}]}}}})",
       "isOpn"},
      {R"({"animations": {"controllers": {"Door": {"layers": [{"states": {"Shut": {"clip": "Gone"}}}]}}}})",
       "Gone"},
      {R"({"animations": {"controllers": {"Door": {"parameters": {"x": "vector"}, "layers": []}}}})",
       "x"},
      {R"({"animations": {"clips": {"Open": {"length": "long"}}}})", "length"},
      {R"({"animations": {"clips": {"Open": {"length": 1e39}}}})", "length: 1e+39 is too large"},
      {R"({"animations": {"controllers": {"Door": {"parameters": {"speed": {"type": "float", "default": 1e300}}, "layers": []}}}})",
       "parameter \"speed\": default: 1e+300 is too large"},
  };
  for (const Case& c : cases) {
    // BareConfig empties its directories first, so each case loads nothing but its own file.
    EngineConfig config = testing::BareConfig("anim-bad");
    testing::WriteFile(config.contentDir / "assets" / "animations.json", c.json);
    try {
      Engine e(config);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& err) {
      EXPECT_NE(std::string(err.what()).find(c.mention), std::string::npos) << err.what();
    }
  }
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// The game's own animation content must load and offer what the scripts name.
TEST(AnimationContentTest, TheBuiltInContentLoads) {
  std::ifstream in(std::string(ZARN_CONTENT_DIR) + "/assets/animations.json");
  ASSERT_TRUE(in) << "content/assets/animations.json";
  const Json doc = Json::parse(in);
  AnimationLibrary lib;
  ASSERT_NO_THROW(lib.Load(doc["animations"]));
  const AnimControllerDef* weapon = lib.FindController("Weapon");
  ASSERT_NE(weapon, nullptr);
  // FindState gives an index, and a negative one means that the layer has no such state.
  for (const char* s : {"Lower", "Raise", "Shoot", "AimShoot"})
    EXPECT_GE(weapon->layers[0].FindState(s), 0) << s;
  EXPECT_EQ(weapon->layers.size(), 2u) << "layer 1 is the empty-weapon pose";
  ASSERT_NE(lib.FindController("Door"), nullptr);
  EXPECT_NE(lib.FindClip("walkLeft"), nullptr);
}

}  // namespace
}  // namespace zarn
