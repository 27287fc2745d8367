/*
 * Turns a body and a camera through `MouseLook` and reads the result back as pitch and yaw in
 * degrees. A step sets the drag axes and applies them; yaw goes to the body and pitch to the
 * camera. The look keeps target rotations between steps, so turns add up until `Reset` replaces
 * them.
 */
#include "player/MouseLook.h"

#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace zarn::testing {
namespace {

// A body and a camera as the controller turns them, headless.
class Look : public ::testing::Test {
 protected:
  Look()
      : engine(Config()),
        body(engine.CreateObject("Body")),
        cam(engine.CreateObject("Cam", nullptr, &body)) {
    look.Init(body, cam);
  }
  static EngineConfig Config() {
    EngineConfig c;
    c.loadBaseScene = false;
    return c;
  }
  void Step(Vec2 axes) {
    look.LookAxes = axes;
    look.LookRotation(body, cam);
  }
  [[nodiscard]] float Pitch() const { return Wrap(ToEulerDegrees(cam.localRotation()).x); }
  [[nodiscard]] float Yaw() const { return Wrap(ToEulerDegrees(body.localRotation()).y); }
  // Makes angles above 180 negative: 350 reads as -10.
  static float Wrap(float deg) { return deg > 180 ? deg - 360 : deg; }

  // Stays declared ahead of `body` and `cam`: members initialise in declaration order, and the
  // engine creates both.
  Engine engine;
  SceneObject& body;
  SceneObject& cam;
  MouseLook look;
};

TEST_F(Look, NoInputLeavesBothTargetsAlone) {
  Step({10, 5});
  const Quat body0 = look.m_CharacterTargetRot, cam0 = look.m_CameraTargetRot;
  Step({0, 0});
  EXPECT_EQ(look.m_CharacterTargetRot, body0);
  EXPECT_EQ(look.m_CameraTargetRot, cam0);
}

TEST_F(Look, YawTurnsTheBodyAndPitchTheCamera) {
  Step({10, 0});
  EXPECT_NEAR(Yaw(), 20, 1e-3) << "sensitivity 2";
  EXPECT_NEAR(Pitch(), 0, 1e-3);
  Step({0, 5});
  EXPECT_NEAR(Pitch(), -10, 1e-3) << "an upward drag looks up";
  EXPECT_NEAR(Yaw(), 20, 1e-3);
}

TEST_F(Look, NegativeSensitivityInvertsThePitch) {
  look.YSensitivity = -2;
  Step({0, 5});
  EXPECT_NEAR(Pitch(), 10, 1e-3) << "an upward drag pitches down";
}

TEST_F(Look, PitchIsClampedToItsLimits) {
  Step({0, -60});  // 120 degrees down
  EXPECT_NEAR(Pitch(), 90, 1e-2);
  EXPECT_NEAR(cam.forward().y, -1, 1e-3);
  // At sensitivity 2, from 90 down: 90 - 200 = -110, cut to -90.
  Step({0, 100});  // 200 degrees up from straight down
  EXPECT_NEAR(Pitch(), -90, 1e-2);
  look.clampVerticalRotation = false;
  look.Reset(EulerDegrees({0, 0, 0}));
  Step({0, -60});
  EXPECT_LT(cam.forward().z, 0) << "unclamped, 120 degrees down looks back over the head";
}

TEST_F(Look, ResetTakesPitchAndYawOfTheGivenRotation) {
  look.Reset(EulerDegrees({20, 45, 0}));
  Step({0, 0});
  EXPECT_NEAR(Pitch(), 20, 1e-3);
  EXPECT_NEAR(Yaw(), 45, 1e-3);
}

}  // namespace
}  // namespace zarn::testing
