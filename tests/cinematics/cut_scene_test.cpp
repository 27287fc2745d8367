// The island's cut scenes on their timers: each shot's camera on and the
// one before it off in the same step, the fades, the hand-back to the
// director 2 s after the screen goes black and the removal 2 s after that.
#include <gtest/gtest.h>

#include "CinematicsFixture.h"
#include "cinematics/CutSceneShots.h"
#include "hud/SubtitleTexts.h"
#include "platform/animation/Animator.h"
#include "player/Player.h"

namespace zarn::testing {
namespace {

// A little before and after a moment: the timers fire on the first frame
// at or past their time.
constexpr double kEps = 0.05;

struct Kind {
  const char* type;
  std::vector<double> shots;  // when camera i comes on
  double black;               // the fade to black begins
  double handBack;            // the director is called
  bool removesRoot;           // the whole hierarchy goes (else only its own object)
  bool menuBack;              // the pause menu is allowed again at the removal
  int subtitle;               // shown 18 s after the last shot for `subtitleFor` (-1 none)
  double subtitleFor;
};

const Kind kKinds[] = {
    {"Cinematic_00", {1, 6, 11, 17, 30}, 43, 45, true, true, 1, 3},
    {"Cinematic_01", {1, 19, 24, 30, 37}, 50, 52, true, true, 34, 7},
    {"Cinematic_Stalker", {1, 6, 10, 14}, 24, 26, false, false, -1, 0},
};

std::string CutScene(const Kind& k) {
  std::string cams, list;
  for (std::size_t i = 0; i < k.shots.size(); ++i) {
    cams += (i ? ", " : "") + ShotCamera(static_cast<int>(i));
    list += std::string(i ? ", " : "") + "\"/Cut/Cam" + std::to_string(i) + "\"";
  }
  // The component sits on a child, so that removing the root and removing
  // its own object are told apart.
  // The saucers' flight switches a prop on its shots: four empty ones.
  std::string props, propList;
  if (std::string(k.type) == "Cinematic_01") {
    for (int i = 0; i < 4; ++i) {
      props += R"(, {"name": "Prop)" + std::to_string(i) + R"(", "active": false})";
      propList += std::string(i ? ", " : "") + "\"/Cut/Prop" + std::to_string(i) + "\"";
    }
    propList = ", \"objects\": [" + propList + "]";
  }
  return R"({"name": "Cut", "children": [)" + cams + props +
         R"(, {"name": "Script", "components": [{"type": ")" + k.type + R"(", "cameras": [)" +
         list + "]" + propList + "}]}]}";
}

class CutSceneTest : public CinematicsGame, public ::testing::WithParamInterface<Kind> {};

TEST_P(CutSceneTest, ShotsFadesHandBackAndRemoval) {
  const Kind& k = GetParam();
  // As the trigger that starts a cut scene leaves things: no pause menu, the
  // player switched off.
  pause().Menu_Active = false;
  ObjectRef rig = FindWithTag("Player");
  ASSERT_TRUE(rig);
  rig->SetActive(false);
  Place(CutScene(k));
  const int n = static_cast<int>(k.shots.size());
  auto onCamera = [&] {
    int on = -1, count = 0;
    for (int i = 0; i < n; ++i)
      if (On("/Cut/Cam" + std::to_string(i))) on = i, ++count;
    return count > 1 ? -2 : on;  // -2: two shots at once
  };
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE("shot " + std::to_string(i));
    RunTo(k.shots[static_cast<std::size_t>(i)] - kEps);
    EXPECT_EQ(onCamera(), i - 1);
    RunTo(k.shots[static_cast<std::size_t>(i)] + kEps);
    EXPECT_EQ(onCamera(), i) << "the new camera on and the one before off, in one step";
  }
  RunTo(k.handBack - kEps);
  const ObjectRef script = Get("/Cut/Script");
  ASSERT_TRUE(script);
  auto* shots = dynamic_cast<CutSceneShots*>(script->GetComponentByName(k.type));
  ASSERT_NE(shots, nullptr);
  EXPECT_FALSE(shots->sm) << "the director is looked up only when handing back";
  RunTo(k.handBack + kEps);
  EXPECT_EQ(shots->sm, FindWithTag("SME")) << "handed back to the island director";
  EXPECT_EQ(onCamera(), n - 1) << "the last shot holds until the cut scene goes";

  // Some hand-backs open the pause menu themselves: closed again here, the
  // removal shows whether the cut scene opens it or leaves it as it is.
  pause().Menu_Active = false;
  RunTo(k.handBack + 2 - kEps);
  EXPECT_TRUE(Get("/Cut/Script"));
  EXPECT_FALSE(pause().Menu_Active);
  EXPECT_FALSE(rig->activeSelf());
  RunTo(k.handBack + 2 + kEps);
  EXPECT_TRUE(rig->activeSelf()) << "the director brings the player back 2 s after the hand-back";
  EXPECT_FALSE(Get("/Cut/Script"));
  EXPECT_EQ(static_cast<bool>(Get("/Cut")), !k.removesRoot);
  EXPECT_EQ(pause().Menu_Active, k.menuBack);

  // The screen clears 1 s after the first shot and goes black 2 s before
  // the hand-back, half a second each way.
  const auto in = TimesOf("fade from black over 0.5 s");
  const auto out = TimesOf("fade to black over 0.5 s");
  ASSERT_EQ(in.size(), 1u);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(in[0], 2, kEps);
  EXPECT_NEAR(out[0], k.black, kEps);
  EXPECT_NEAR(k.handBack - out[0], 2, kEps);

  if (k.subtitle < 0) return;
  // The closing line comes after the player is back, from the subtitles on
  // "GM": the cut scene is gone by then.
  const std::string line(SubtitleText(0, k.subtitle));
  const double shownAt = k.shots.back() + 18;
  RunTo(shownAt - kEps);
  EXPECT_NE(subtitles().subtitle->text(), line);
  RunTo(shownAt + kEps);
  EXPECT_EQ(subtitles().subtitle->text(), line);
  RunTo(shownAt + k.subtitleFor + kEps);
  EXPECT_EQ(subtitles().subtitle->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutSceneTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.type); });

// The saucers' flight: one prop per shot from the third, each flying its own
// animation, the one before it gone as it appears; the last stays until the
// cut scene goes, and then the weapon is given back for the battle.
TEST_F(CinematicsGame, SaucerFlightSwapsItsPropsAndGivesTheWeaponBack) {
  std::string cams, list, props;
  for (int i = 0; i < 5; ++i) {
    cams += (i ? ", " : "") + ShotCamera(i);
    list += std::string(i ? ", " : "") + "\"/Cut/Cam" + std::to_string(i) + "\"";
  }
  for (int i = 0; i < 4; ++i)
    props +=
        std::string(i ? ", " : "") + R"({"name": "Prop)" + std::to_string(i) +
        R"(", "active": false, "components": [{"type": "Animator", "controller": "CutSceneSaucers"}]})";
  Player& player = *FindWithTag<Player>("Player");
  player.lockWeapon = true;  // as the trigger's disarm left it
  Place(
      R"({"name": "Cut", "components": [{"type": "Cinematic_01", "cameras": [)" + list +
      R"(], "objects": ["/Cut/Prop0", "/Cut/Prop1", "/Cut/Prop2", "/Cut/Prop3"]}], "children": [)" +
      cams + ", " + props + "]}");
  struct Step {
    double at;
    int prop;  // on from then
    const char* flight;
  };
  const Step steps[] = {{1, 0, "zarns_fly"}, {24, 1, "zarn3"}, {30, 2, "zarn4"}, {37, 3, "zarn5"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.flight);
    const std::string prop = "/Cut/Prop" + std::to_string(s.prop);
    RunTo(s.at - kEps);
    EXPECT_FALSE(On(prop));
    if (s.prop > 0) {
      EXPECT_TRUE(On("/Cut/Prop" + std::to_string(s.prop - 1)));
    }
    RunTo(s.at + kEps);
    ASSERT_TRUE(On(prop));
    EXPECT_TRUE(Get(prop)->GetComponent<Animator>()->GetBool(s.flight));
    if (s.prop > 0) {
      EXPECT_FALSE(Get("/Cut/Prop" + std::to_string(s.prop - 1)));
    }
  }
  // The director's hand-back at 52 s frees the weapon too: locked again
  // here, the removal must free it by itself.
  RunTo(52 + kEps);
  player.lockWeapon = true;
  RunTo(54 - kEps);
  EXPECT_TRUE(On("/Cut/Prop3")) << "the last prop stays until the cut scene is removed";
  EXPECT_TRUE(player.lockWeapon);
  RunTo(54 + kEps);
  EXPECT_FALSE(Get("/Cut"));
  EXPECT_FALSE(player.lockWeapon);
}

}  // namespace
}  // namespace zarn::testing
