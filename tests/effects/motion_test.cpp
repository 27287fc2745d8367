// Props that move by themselves: turning by frame or by time, facing the
// camera or a target, and the placement point that moves the player.
#include "EffectsFixture.h"
#include "effects/CameraFacing.h"

namespace zarn::testing {
namespace {

struct TurnCase {
  const char* component;
  int fps;
  float degrees;  // after one second
};

class TurnTest : public EffectsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsAboutItsOwnZAxis) {
  const TurnCase& c = GetParam();
  // Tipped over, so that a turn about the world's z would show.
  Load(R"({"name": "Prop", "rotation": [0, 90, 0], "components": [)" + std::string(c.component) +
           "]}",
       c.fps);
  const Quat start = Obj("/Prop").rotation();
  Frames(c.fps / 5);  // a fifth of a second
  const Quat expected = start * EulerDegrees({0, 0, c.degrees / 5});
  EXPECT_LT(Angle(Obj("/Prop").rotation(), expected), 0.05f);
  // The turn is about the prop's own forward: that stays where it was.
  EXPECT_NEAR(glm::length(Obj("/Prop").forward() - Vec3(1, 0, 0)), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Props, TurnTest,
    ::testing::Values(
        // Rotar turns by the frame: twice as fast at 60 frames per second as at 30.
        TurnCase{R"({"type": "Rotar", "zAngle": 1})", 60, 60},
        TurnCase{R"({"type": "Rotar", "zAngle": 1})", 30, 30},
        // Fan_Rotation by the second, at any frame rate.
        TurnCase{R"({"type": "Fan_Rotation"})", 60, 75},
        TurnCase{R"({"type": "Fan_Rotation"})", 30, 75},
        TurnCase{R"({"type": "Fan_Rotation", "speed": -120})", 50, -120}));

TEST_F(EffectsTest, RotarTurnsAboutEveryAxisAtOnce) {
  Load(R"({"name": "Prop", "components": [{"type": "Rotar", "yAngle": 2}]})");
  Frames(20);  // the first frame turned it too
  EXPECT_NEAR(Obj("/Prop").eulerAngles().y, 42, 1e-3f);
}

TEST_F(EffectsTest, BillboardFacesTheCameraUprightAndTurnsWithIt) {
  Load(R"({"name": "Cam", "tag": "MainCamera", "position": [10, 5, 0],
           "components": [{"type": "Camera"}]},
          {"name": "Sign", "position": [0, 1, 0], "components": [{"type": "CameraFacing"}]})");
  SceneObject& sign = Obj("/Sign");
  EXPECT_EQ(On<CameraFacing>("/Sign").cameraToLookAt, ObjectRef(&Obj("/Cam")));
  EXPECT_NEAR(glm::length(sign.forward() - Vec3(1, 0, 0)), 0, 1e-4f) << "level, towards x";
  EXPECT_NEAR(glm::length(sign.up() - kUp), 0, 1e-4f);
  Obj("/Cam").SetPosition({0, -3, -4});
  Frames(1);
  EXPECT_NEAR(glm::length(sign.forward() - Vec3(0, 0, -1)), 0, 1e-4f);
  // Straight above it: nothing to turn towards, it stays as it was.
  Obj("/Cam").SetPosition({0, 9, 0});
  Frames(1);
  EXPECT_NEAR(glm::length(sign.forward() - Vec3(0, 0, -1)), 0, 1e-4f);
}

TEST_F(EffectsTest, LookAtFollowsItsTarget) {
  Load(R"({"name": "Target", "position": [3, 0, 4]},
          {"name": "Head", "components": [{"type": "CameraLookAt", "target": "/Target"}]},
          {"name": "Idle", "rotation": [0, 30, 0], "components": [{"type": "CameraLookAt"}]})");
  EXPECT_NEAR(glm::length(Obj("/Head").forward() - Vec3(0.6f, 0, 0.8f)), 0, 1e-4f);
  Obj("/Target").SetPosition({-5, 0, 0});
  Frames(1);
  EXPECT_NEAR(glm::length(Obj("/Head").forward() - Vec3(-1, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(Obj("/Idle").eulerAngles().y, 30, 1e-3f) << "no target: left as it is";
}

TEST_F(EffectsTest, PlacementMovesThePlayerThreeSecondsAfterItIsEnabled) {
  Load(R"({"name": "Player", "tag": "Player", "position": [1, 0, 1]},
          {"name": "Spot", "position": [20, 3, -7], "rotation": [0, 135, 0]},
          {"name": "Placer", "active": false,
           "components": [{"type": "Cube", "pos": "/Spot", "player": "/Player"}]})");
  Run(5);
  EXPECT_EQ(Obj("/Player").position(), Vec3(1, 0, 1)) << "not before it is enabled";
  Obj("/Placer").SetActive(true);  // it starts in the next frame
  Run(2.98);
  EXPECT_EQ(Obj("/Player").position(), Vec3(1, 0, 1));
  Run(0.05);
  EXPECT_NEAR(glm::length(Obj("/Player").position() - Vec3(20, 3, -7)), 0, 1e-4f);
  EXPECT_NEAR(Obj("/Player").eulerAngles().y, 135, 1e-3f);
  // Only the first enable places the player.
  Obj("/Player").SetPosition({1, 0, 1});
  Obj("/Placer").SetActive(false);
  Obj("/Placer").SetActive(true);
  Run(4);
  EXPECT_EQ(Obj("/Player").position(), Vec3(1, 0, 1));
}

}  // namespace
}  // namespace zarn::testing
