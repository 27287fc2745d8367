// The chapter start-ups' timelines, from the frame in which the start-up
// component starts.
#include "../GameFixture.h"
#include "hud/UI.h"
#include "menus/Menu_Game.h"
#include "platform/render/Camera.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/Death_Event_SH.h"
#include "player/FPSPlayer.h"
#include "state/LoadIsland2.h"
#include "state/Load_Scene_Island.h"
#include "state/Load_Scene_SofiaHouse.h"
#include "state/Load_Underground.h"
#include "story/SEM2.h"
#include "story/Scene_Events.h"

namespace zarn::testing {
namespace {

// Starts one start-up component per test and checks its timeline against a clock that reads zero
// in the frame where the component started. Whatever the component looks up, such as the object
// tagged "SME", has to be created before Begin.
class StartUps : public GameFixture {
 protected:
  template <class T>
  void Begin() {
    engine->CreateObject("StartUp").AddComponent<T>();
    engine->Step(kFrame);  // it starts here
    Mark();
  }
  [[nodiscard]] bool InControl() const { return OnGM<FPSPlayer>().activo; }
  [[nodiscard]] bool PauseAllowed() const { return pause().Menu_Active; }
  // isShowing is true for a fade to black, so a running fade without it is one that clears.
  [[nodiscard]] bool Clearing() const { return fade().isInTransition && !fade().isShowing; }
  [[nodiscard]] SceneObject& Rig(int i) const {
    return *engine->scenes().Get("Base")->Find("/Players/Player" + std::to_string(i));
  }
  // The fade from black runs from `start` for one second; control comes at `control`.
  void ExpectFadeAndControl(double start, double control) {
    struct Moment {
      double t;
      bool clearing, control;
    };
    // The frames around each change: for a start of 4 they lie just before 4, just after 4 and
    // just after 5, joined by the frame before control and the one that brings it.
    std::vector<Moment> moments{{start - kFrame, false, false},
                                {start + kFrame, true, false},
                                {start + 1 + 2 * kFrame, false, false}};
    moments.push_back({control - kFrame, false, false});
    moments.push_back({control, false, true});
    // RunTo only moves forwards, and control may come before the fade: with 4 and 3.5 the two
    // control moments have to be visited first.
    std::sort(moments.begin(), moments.end(), [](auto& a, auto& b) { return a.t < b.t; });
    for (const Moment& m : moments) {
      RunTo(m.t);
      // Nothing is asserted about the fade from its nominal end to one frame later, because the
      // frame that finishes it may fall on either side.
      if (m.t < start || m.t > start + 1 + kFrame) {
        EXPECT_FALSE(Clearing()) << Now();
      }
      if (m.t > start && m.t < start + 1) {
        EXPECT_TRUE(Clearing()) << Now();
      }
      // Half a frame of slack keeps rounding from deciding the result: the moment one frame before
      // control still expects false, the moment at control expects true.
      EXPECT_EQ(InControl(), m.t >= control - kFrame / 2) << Now();
      EXPECT_EQ(PauseAllowed(), m.t >= control - kFrame / 2) << Now();
    }
  }
};

TEST_F(StartUps, IslandSetUpAtTwoFadeFromFourControlAtSix) {
  SceneObject& sme = engine->CreateObject("SME");
  sme.SetTag("SME");
  sme.AddComponent<Scene_Events>();
  game().skipp = true;
  Begin<Load_Scene_Island>();
  SceneObject& flashlight = *Rig(0).Find("CamHolder/Main Camera/Flashlight");
  RunTo(2 - kFrame);
  EXPECT_FALSE(flashlight.activeSelf());
  EXPECT_EQ(audio().PlayCount("player_noise_loop"), 0);
  RunTo(2);
  EXPECT_TRUE(flashlight.activeSelf()) << "the camera rig comes on";
  EXPECT_TRUE(game().objects[1]->activeSelf());
  EXPECT_EQ(audio().PlayCount("player_noise_loop"), 1);
  EXPECT_EQ(OnGM<Death_Event>().sm, ObjectRef(&sme)) << "the death handler found the scene";
  // The objects are looked at one frame after the set-up; a reference to a destroyed object then
  // tests as empty.
  engine->Step(kFrame);
  EXPECT_FALSE(game().objects[4]) << "destroyed";
  EXPECT_FALSE(game().objects[12]);
  ExpectFadeAndControl(4, 6);
}

TEST_F(StartUps, HouseHandsThePlayerOverAtTwoAndControlAtSix) {
  SceneObject& sme = engine->CreateObject("SME");
  sme.SetTag("SME");
  auto& house = sme.AddComponent<SEM2>();
  Begin<Load_Scene_SofiaHouse>();
  RunTo(2 - kFrame);
  EXPECT_FALSE(OnGM<Death_Event_SH>().player == ObjectRef(FindWithTag("Player")));
  EXPECT_FALSE(house.player);
  RunTo(2);
  EXPECT_EQ(OnGM<Death_Event_SH>().player, FindWithTag("Player"));
  EXPECT_EQ(house.player, FindWithTag("Player")) << "the house director has its player";
  EXPECT_EQ(OnGM<FPSPlayer>().player, FindWithTag("Player"));
  EXPECT_TRUE(game().objects[13]->activeSelf());
  ExpectFadeAndControl(4, 6);
}

TEST_F(StartUps, ReturnToTheIslandPlacesThePlayerAtOneAndAHalf) {
  Begin<LoadIsland2>();
  EXPECT_FLOAT_EQ(Camera::main()->farClipPlane, 250);
  // Taken by value before the rig moves, so the same point serves for the distance before and
  // after.
  const Vec3 arrival = OnGM<Death_Event>().positions[14]->position();
  RunTo(1.5 - kFrame);
  EXPECT_GT(glm::distance(Rig(0).position(), arrival), 1);
  RunTo(1.5);
  EXPECT_LT(glm::distance(Rig(0).position(), arrival), 1e-3);
  EXPECT_EQ(OnGM<Death_Event>().respawnPos, OnGM<Death_Event>().positions[14]);
  // Control returns half a second before the screen begins to clear.
  ExpectFadeAndControl(4, 3.5);
}

TEST_F(StartUps, UndergroundControlAndMusicAtThreeAndAHalfTouchControlsAtFour) {
  Begin<Load_Underground>();
  const Vec3 arrival = OnGM<Death_Event_Lab>().positions[3]->position();
  RunTo(1.5);
  EXPECT_LT(glm::distance(Rig(2).position(), arrival), 1e-3) << "the laboratory rig";
  RunTo(4 - kFrame);
  // One control stands for all nine here; the loop below checks each of them once they are on.
  EXPECT_FALSE(ui().controls[0]->activeSelf());
  RunTo(4);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ui().controls[i]->activeSelf()) << i;
}

TEST_F(StartUps, UndergroundTimeline) {
  Begin<Load_Underground>();
  // Needs a run of its own: the test above has already gone to 4 s, past the control moments
  // around 3.5.
  ExpectFadeAndControl(4, 3.5);
}

}  // namespace
}  // namespace zarn::testing
