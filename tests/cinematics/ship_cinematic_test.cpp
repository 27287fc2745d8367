// The ship cinematic on its timeline: the player's camera off, the video
// between two fades, the camera still until 66 s whatever its targets, the
// woman's eight seconds of walking, the door 1 s before the third target,
// the ship removed 2 s after the hand-back; and the skip, which runs the
// short timeline once and leaves the full timeline's pending steps idle.
#include <gtest/gtest.h>

#include "CinematicsFixture.h"
#include "cinematics/CamTargetCinematic.h"
#include "cinematics/Female_Cinematic.h"
#include "platform/input/InputService.h"

namespace zarn::testing {
namespace {

constexpr double kEps = 0.05;

// The ship, its cinematic camera looking along +z and three look targets
// off to its sides; the woman stands 3 m ahead.
const char* kShip = R"({"name": "Ship", "position": [0, 50, 0], "children": [
  {"name": "Camera", "components": [
    {"type": "Camera", "depth": 1},
    {"type": "CamTargetCinematic", "speed": 2,
     "targets": ["/Ship/T0", "/Ship/T1", "/Ship/T2"],
     "objects": ["/Ship/Video", "/Ship/Woman", "/Ship/Door", "/Ship"]}]},
  {"name": "Video", "components": [{"type": "VideoPlayer", "clip": "ShipIntro", "destroyOnEnd": false}]},
  {"name": "Woman", "position": [0, 0, 3], "components": [
    {"type": "Animator", "controller": "CinematicWoman"},
    {"type": "Female_Cinematic", "speed": 0.5, "a": "/Ship/Woman"}]},
  {"name": "Door", "position": [-4, 0, 6], "components": [{"type": "Objects", "id": 0}]},
  {"name": "T0", "position": [5, 0, 5]},
  {"name": "T1", "position": [-5, 0, 5]},
  {"name": "T2", "position": [0, 5, 5]}]})";

class ShipCinematicTest : public CinematicsGame {
 protected:
  void SetUp() override {
    CinematicsGame::SetUp();
    playerCamera = FindWithTag("MainCamera");
    Place(kShip);
  }
  [[nodiscard]] CamTargetCinematic& cinematic() const {
    return *Get("/Ship/Camera")->GetComponent<CamTargetCinematic>();
  }
  [[nodiscard]] Female_Cinematic& woman() const {
    return *Get("/Ship/Woman")->GetComponent<Female_Cinematic>();
  }
  [[nodiscard]] Quat view() const { return Get("/Ship/Camera")->rotation(); }
  [[nodiscard]] bool hintShown() const { return ui().btnButtons->activeSelf(); }
  void PressSkip() { engine->service<InputService>()->scripted().Tap(Control::Of(Key::Return)); }
  ObjectRef playerCamera;
};

TEST_F(ShipCinematicTest, TheFullTimeline) {
  ASSERT_TRUE(playerCamera);
  EXPECT_FALSE(playerCamera->activeSelf()) << "the player's camera is off from the start";
  const Quat still = view();
  const Vec3 womanAt = Get("/Ship/Woman")->position();

  RunTo(62 - kEps);
  EXPECT_TRUE(Get("/Ship/Video"));
  RunTo(62 + kEps);
  EXPECT_FALSE(Get("/Ship/Video")) << "the video player goes at 62 s";

  RunTo(66 - kEps);
  EXPECT_LT(Angle(view(), still), 0.01f) << "no turning before 66 s";
  RunTo(66 + 0.5);
  EXPECT_GT(Angle(view(), still), 1.0f) << "turning toward target 0 from 66 s";
  EXPECT_EQ(cinematic().current, 0);

  RunTo(77 - kEps);
  EXPECT_EQ(cinematic().current, 0);
  RunTo(77 + kEps);
  EXPECT_EQ(cinematic().current, 1) << "target 1 at 77 s";

  // She walks from 87 s to 95 s, along -x at her speed.
  RunTo(87 - kEps);
  EXPECT_FALSE(woman().walk);
  RunTo(87 + kEps);
  EXPECT_TRUE(woman().walk);
  EXPECT_TRUE(Get("/Ship/Woman")->GetComponent<Animator>()->GetBool("walk"));
  RunTo(90 - kEps);
  EXPECT_EQ(cinematic().current, 1);
  RunTo(90 + kEps);
  EXPECT_EQ(cinematic().current, 2) << "target 2 at 90 s, a second after the door";
  RunTo(95 + kEps);
  EXPECT_FALSE(woman().walk);
  EXPECT_TRUE(Get("/Ship/Woman")->GetComponent<Animator>()->GetBool("idle"));
  const Vec3 walked = Get("/Ship/Woman")->position() - womanAt;
  EXPECT_NEAR(walked.x, -0.5 * 8, 0.5 * 2 * kFrame);
  EXPECT_NEAR(walked.z, 0, 1e-4);

  RunTo(108 - kEps);
  EXPECT_TRUE(Get("/Ship"));
  RunTo(108 + kEps);
  EXPECT_FALSE(Get("/Ship")) << "the ship goes 2 s after the hand-back";
  // The director took over at 106 s: the pause menu comes back 6 s later.
  pause().Menu_Active = false;
  RunTo(112 - kEps);
  EXPECT_FALSE(pause().Menu_Active);
  RunTo(112 + kEps);
  EXPECT_TRUE(pause().Menu_Active);

  // Fades: the video clears at 1 s and goes at 60 s; the tour clears at 64 s
  // and ends at 103 s.
  const auto in = TimesOf("fade from black over 1 s");
  const auto out = TimesOf("fade to black over 1 s");
  ASSERT_GE(in.size(), 2u);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(in[0], 1, kEps);
  EXPECT_NEAR(in[1], 64, kEps);
  EXPECT_NEAR(out[0], 60, kEps);
  EXPECT_NEAR(out[1], 103, kEps);
  EXPECT_EQ(TimesOf("video play \"ShipIntro\"").size(), 1u);
}

TEST_F(ShipCinematicTest, NoSkipBeforeItIsOffered) {
  RunTo(0.5);
  cinematic().CutScene();
  PressSkip();
  RunTo(1 - kEps);
  EXPECT_FALSE(cinematic().atcCut);
  EXPECT_FALSE(hintShown());
  RunTo(1 + kEps);
  EXPECT_TRUE(cinematic().cut);
  EXPECT_TRUE(hintShown()) << "the skip hint from 1 s";
  RunTo(16 - kEps);
  EXPECT_TRUE(hintShown());
  RunTo(16 + kEps);
  EXPECT_FALSE(hintShown()) << "for 15 s";
  RunTo(61);
  PressSkip();
  RunTo(62);
  EXPECT_FALSE(cinematic().atcCut) << "nothing to skip once the video is over";
}

// Skipped at 50 s: the short timeline from there, and none of the full
// timeline's steps after it (60, 62, 64, 66, 103, 106 s).
TEST_F(ShipCinematicTest, TheSkipTimeline) {
  RunTo(50);
  PressSkip();
  engine->Step(kFrame);
  ASSERT_TRUE(cinematic().atcCut);
  const double s = Now();
  EXPECT_FALSE(hintShown());
  PressSkip();  // a second press changes nothing

  const Quat still = view();
  RunTo(s + 3 - kEps);
  EXPECT_TRUE(Get("/Ship/Video"));
  RunTo(s + 3 + kEps);
  EXPECT_FALSE(Get("/Ship/Video"));
  RunTo(s + 5 - kEps);
  EXPECT_LT(Angle(view(), still), 0.01f);
  RunTo(s + 5 + 0.5);
  EXPECT_GT(Angle(view(), still), 1.0f) << "turning from 5 s after the skip";
  RunTo(s + 18 + kEps);
  EXPECT_EQ(cinematic().current, 1);
  RunTo(s + 31 + kEps);
  EXPECT_EQ(cinematic().current, 2);
  // The woman walks once, from 28 s to 36 s after the skip: not again from
  // the full timeline's 62 s.
  RunTo(s + 36 + kEps);
  EXPECT_FALSE(woman().walk);
  RunTo(88);
  EXPECT_FALSE(woman().walk);
  RunTo(s + 46 - kEps);
  EXPECT_TRUE(Get("/Ship"));
  RunTo(s + 46 + kEps);
  EXPECT_FALSE(Get("/Ship")) << "the director at 44 s, the ship gone at 46 s";

  const auto in = TimesOf("fade from black over 1 s");
  const auto out = TimesOf("fade to black over 1 s");
  ASSERT_EQ(in.size(), 2u);  // 1 s (the video) and 4 s after the skip
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(in[1], s + 4, kEps);
  EXPECT_NEAR(out[0], s + 1, kEps);
  EXPECT_NEAR(out[1], s + 42, kEps);
}

}  // namespace
}  // namespace zarn::testing
