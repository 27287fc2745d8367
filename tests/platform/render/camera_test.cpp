/*
 * Checks how a camera maps world points to screen pixels and back, what its two matrices hold, how
 * it tracks the screen size, and which camera counts as the main one. Every test builds its
 * cameras through one fixture helper, inside an engine made fresh for that test. Expected pixels
 * are worked out by hand for a 1280 x 720 screen, so the first test confirms that size before
 * relying on it.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace zarn {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Engine engine{testing::BareConfig("camera")};

  // The default tag is what makes a camera eligible for Camera::main(); pass another tag to get
  // one that must be passed over. The returned reference points at a component owned by its scene
  // object, so it ends with that object.
  Camera& MakeCamera(const Vec3& pos, const Vec3& euler, float fov,
                     const std::string& tag = "MainCamera") {
    SceneObject& o = engine.CreateObject("Cam");
    o.SetTag(tag);
    o.SetPosition(pos);
    o.SetEulerAngles(euler);
    auto& c = o.AddComponent<Camera>();
    c.fieldOfView = fov;
    return c;
  }
};

void ExpectNear(const Vec3& got, const Vec3& want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// On a 1280 x 720 screen (aspect 16/9). With a 90 degree vertical field of
// view a point at depth d reaches the top edge at height d and the right
// edge at d * 16/9; with 60 degrees the top edge is at d * tan(30).
TEST_F(CameraTest, WorldToScreenMatchesHandComputedPoints) {
  ASSERT_EQ(Display::width(), 1280);
  ASSERT_EQ(Display::height(), 720);
  struct Case {
    const char* what;
    Vec3 camPos, camEuler;
    float fov;
    Vec3 world, screen;
  };
  const float aspect = 16.0f / 9.0f;
  // Screen x and y count pixels from the bottom left corner, and z keeps the depth in world units.
  // In the half way case the depth is 10, so the top edge is at height 10 and y = 5 gives 360 +
  // 180 = 540. In the "right is -z" case 5 units of a half width of 17.78 give 640 + 180 = 820.
  // Looking 30 degrees down, the point (0, -5, 8.66) is 10 units away along the view axis.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, 90, {0, 0, 10}, {640, 360, 10}},
      {"half way to the top-right corner",
       {0, 0, 0},
       {0, 0, 0},
       90,
       {5 * aspect, 5, 10},
       {960, 540, 10}},
      {"left edge, bottom edge", {0, 0, 0}, {0, 0, 0}, 90, {-4 * aspect, -4, 4}, {0, 0, 4}},
      {"top edge at 60 degrees",
       {0, 0, 0},
       {0, 0, 0},
       60,
       {0, 10 * std::tan(glm::radians(30.0f)), 10},
       {640, 720, 10}},
      {"turned to +x, centre", {5, 2, 0}, {0, 90, 0}, 90, {15, 2, 0}, {640, 360, 10}},
      {"turned to +x, right is -z", {5, 2, 0}, {0, 90, 0}, 90, {15, 2, -5}, {820, 360, 10}},
      {"looking 30 degrees down",
       {0, 0, 0},
       {30, 0, 0},
       60,
       {0, -5, 10 * std::cos(glm::radians(30.0f))},
       {640, 360, 10}},
  };
  for (const Case& c : cases) {
    Camera& cam = MakeCamera(c.camPos, c.camEuler, c.fov);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
    // Each case removes its camera and steps one frame, so the next case starts without it.
    Destroy(&cam.gameObject());
    engine.Step(1.0 / 60);
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  // The depth is signed, measured along the view direction, so a point behind is neither clamped
  // to zero nor rejected.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, -10}).z, -10, 1e-4);
  EXPECT_NEAR(cam.WorldToScreenPoint({3, 1, -2}).z, -2, 1e-4);
  // Behind and to the right projects mirrored, to the left of the centre.
  EXPECT_LT(cam.WorldToScreenPoint({3, 0, -10}).x, 640);
}

TEST_F(CameraTest, MatricesFollowTheShaderConventions) {
  Camera& cam = MakeCamera({1, 2, 3}, {0, 0, 0}, 60);
  cam.nearClipPlane = 1;
  cam.farClipPlane = 250;
  // The point is 10 units in front of the camera at z = 3. World space looks along +z but camera
  // space along -z, hence -10.
  const Vec4 view = cam.worldToCameraMatrix() * Vec4(1, 2, 13, 1);
  ExpectNear(Vec3(view), {0, 0, -10}, 1e-4f, "ten units ahead is -z in camera space");
  const Mat4 p = cam.projectionMatrix();
  const Vec4 nearClip = p * Vec4(0, 0, -1, 1);
  const Vec4 farClip = p * Vec4(0, 0, -250, 1);
  // After the divide by w the near plane lands on -1 and the far plane on 1, the OpenGL depth
  // range.
  EXPECT_NEAR(nearClip.z / nearClip.w, -1, 1e-4);
  EXPECT_NEAR(farClip.z / farClip.w, 1, 1e-3);
  EXPECT_NEAR(p[1][1], 1 / std::tan(glm::radians(30.0f)), 1e-4);
}

TEST_F(CameraTest, ScreenRaysGoBackThroughTheProjectedPoint) {
  Camera& cam = MakeCamera({2, 1, -3}, {10, 40, 0}, 70);
  const Vec3 world{6, 2, 4};
  const Vec3 s = cam.WorldToScreenPoint(world);
  ExpectNear(cam.ScreenToWorldPoint(s), world, 1e-3f, "screen to world inverts world to screen");
  // The ray gets only x and y, without the depth that let the call above recover the exact point,
  // so only its direction can be compared. That direction must have unit length.
  const ScreenRay ray = cam.ScreenPointToRay({s.x, s.y});
  const Vec3 toPoint = glm::normalize(world - ray.origin);
  ExpectNear(ray.direction, toPoint, 1e-4f, "the ray passes through the point");
}

TEST_F(CameraTest, AspectFollowsTheScreenResolution) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
  // The camera exists before the resolution changes, so its aspect must follow the display and not
  // be fixed at creation. At depth 10 the point is half way to both edges: 500 + 250 = 750.
  Display::SetResolution(1000, 1000, false);
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
  ExpectNear(cam.WorldToScreenPoint({5, 5, 10}), {750, 750, 10}, 0.05f, "square screen");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first, so it would win if the tag were ignored.
  Camera& other = MakeCamera({0, 0, 0}, {0, 0, 0}, 60, "Untagged");
  Camera& hidden = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  Camera& player = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  EXPECT_EQ(Camera::main(), &hidden);
  // Deactivating the object and, below, disabling the component each take a camera out of the
  // choice at once, with no engine step between.
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &player);
  player.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)other;
}

}  // namespace
}  // namespace zarn
