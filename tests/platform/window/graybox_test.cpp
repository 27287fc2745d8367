// The graybox frame without OpenGL: shapes, what gets drawn of a scene, and
// the PNG round trip.
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/window/GrayboxScene.h"
#include "platform/window/Meshes.h"
#include "platform/window/Screenshot.h"

namespace zarn {
namespace {

using namespace window;

// Generated meshes, collected scene frames and PNG files are checked here as plain data. MeshTest
// runs one body per listed shape. GrayboxSceneTest feeds a JSON scene to its engine through Load,
// which steps once and fills frame, so a test reads frame only after Load. The PNG test stands
// apart and needs no engine.
class MeshTest : public ::testing::TestWithParam<PrimitiveShape> {};

// Every triangle's winding agrees with its vertex normals, and the shape
// stays in its unit bounds.
TEST_P(MeshTest, TrianglesFaceOutAndFitTheirBounds) {
  const MeshData m = MakeShape(GetParam());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Capsules and cylinders are two units tall, from y -1 to 1, while the other shapes stay within
  // 0.5 of the centre.
  const float halfHeight =
      GetParam() == PrimitiveShape::Capsule || GetParam() == PrimitiveShape::Cylinder ? 1.0f : 0.5f;
  for (const MeshVertex& v : m.vertices) {
    EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(v.position.y), halfHeight + 1e-5f);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // Counting the wrong triangles, rather than failing at each, gives one failure that tells how
  // many there are.
  int against = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // The cross product's direction follows the order of the corners, and its length is twice the
    // triangle's area. Swapping two indices flips its sign.
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // With almost no area the direction is rounding noise, so its sign would prove nothing.
    if (glm::length(n) < 1e-9f) continue;  // a pole's sliver
    // On a curved shape the three normals differ, and their sum points roughly along the face.
    // Only the sign counts, so nothing is normalised.
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0) ++against;
  }
  EXPECT_EQ(against, 0);
}

// A new PrimitiveShape is tested only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshTest,
                         ::testing::Values(PrimitiveShape::Box, PrimitiveShape::Sphere,
                                           PrimitiveShape::Capsule, PrimitiveShape::Plane,
                                           PrimitiveShape::Cylinder));

class GrayboxSceneTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no scene or frame carries over to the next
  // one.
  Engine engine{testing::BareConfig("graybox")};
  GrayboxFrame frame;

  // The order matters: the scene has to be loaded and stepped before it is collected.
  void Load(const char* json) {
    engine.scenes().LoadFromJson("S", Json::parse(json), "S.json");
    engine.Step(1.0 / 60);
    CollectGraybox(engine, 16.0f / 9.0f, frame);
  }
};

TEST_F(GrayboxSceneTest, RenderersCollidersAndLightsBecomeShapes) {
  // Hidden and Off use the sphere shape, as light bulbs do, so either one slipping through would
  // raise the sphere count above 2.
  Load(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5],
     "components": [{"type": "Camera", "farClipPlane": 80}]},
    {"name": "Red", "position": [1, 2, 3],
     "components": [{"type": "MeshRenderer", "shape": "box", "materials": [{"color": [1, 0, 0]}]}]},
    {"name": "Hidden", "components": [{"type": "MeshRenderer", "shape": "sphere", "enabled": false}]},
    {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "shape": "sphere"}]},
    {"name": "Wall", "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]},
    {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Body", "components": [{"type": "CapsuleCollider"},
                                     {"type": "MeshRenderer", "shape": "capsule"}]},
    {"name": "Lamp", "position": [0, 3, 0], "components": [{"type": "Light", "lightType": "Point"}]},
    {"name": "Dead", "components": [{"type": "Light", "lightType": "Spot", "enabled": false}]}]})");

  ASSERT_TRUE(frame.view.hasCamera);
  EXPECT_FLOAT_EQ(frame.view.farClip, 80);
  // The trigger volume is a box collider too and would make this 3 if it were drawn.
  ASSERT_EQ(frame.of(PrimitiveShape::Box).size(), 2u);  // the red box and the wall
  const ShapeInstance& red = frame.of(PrimitiveShape::Box)[0];
  EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));
  // glm matrices are indexed by column first, so model[3] is the translation and [3][1] its y, the
  // 2 in Red's position.
  EXPECT_FLOAT_EQ(red.model[3][1], 2);
  // Without rotation, [0][0] is the scale along x: a unit box stretched to 4.
  EXPECT_FLOAT_EQ(frame.of(PrimitiveShape::Box)[1].model[0][0], 4);  // the wall's size
  EXPECT_EQ(frame.of(PrimitiveShape::Capsule).size(), 1u);  // its renderer, not its collider too
  // Two bulbs: the lamp's lit one and the spot's dark one.
  ASSERT_EQ(frame.of(PrimitiveShape::Sphere).size(), 2u);
  // A disabled light stays in the list with on set to false, and the lights keep the scene's
  // order.
  ASSERT_EQ(frame.lights.size(), 2u);
  EXPECT_TRUE(frame.lights[0].on);
  EXPECT_FALSE(frame.lights[1].on);
  EXPECT_NE(frame.of(PrimitiveShape::Sphere)[0].color, frame.of(PrimitiveShape::Sphere)[1].color);
}

// The flashlight and the lights of a weapon in hand light the scene, but
// their bulbs, right at the eye, would blot out the view.
TEST_F(GrayboxSceneTest, ALightThePlayerCarriesLightsButShowsNoBulb) {
  // The camera is at y 1.6. Torch sits on it, Muzzle is about 0.73 away, and Lamp is sqrt(1.4² +
  // 1.2²), about 1.84 away.
  Load(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}],
     "children": [
       {"name": "Torch", "components": [{"type": "Light", "lightType": "Spot"}]},
       {"name": "Muzzle", "position": [-0.3, -0.3, 0.6],
        "components": [{"type": "Light", "lightType": "Point"}]}]},
    {"name": "Lamp", "position": [0, 3, 1.2], "components": [{"type": "Light", "lightType": "Point"}]}]})");
  EXPECT_EQ(frame.lights.size(), 3u);
  ASSERT_EQ(frame.of(PrimitiveShape::Sphere).size(), 1u) << "only the lamp 2 m off has a bulb";
  // Height tells which bulb is left: the lamp is at 3, while Torch would be at 1.6 and Muzzle at
  // 1.3.
  EXPECT_FLOAT_EQ(frame.of(PrimitiveShape::Sphere)[0].model[3][1], 3);
}

TEST_F(GrayboxSceneTest, CullingMaskLeavesOutLayersAndTheViewFollowsTheCamera) {
  // Mask 1 has only bit 0 set; layer 3 would need bit 3, a mask value of 8.
  Load(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -5],
     "components": [{"type": "Camera", "cullingMask": 1}]},
    {"name": "Seen", "position": [0, 0, 5], "components": [{"type": "MeshRenderer"}]},
    {"name": "Unseen", "layer": 3, "components": [{"type": "MeshRenderer"}]}]})");
  ASSERT_EQ(frame.of(PrimitiveShape::Box).size(), 1u);
  // The camera looks along +z: a point ahead of it lands in front, at the centre.
  const Vec4 clip = frame.view.projection * frame.view.view * Vec4(0, 0, 5, 1);
  // Dividing by w gives screen coordinates from -1 to 1, with 0 at the centre.
  EXPECT_NEAR(clip.x / clip.w, 0, 1e-5);
  EXPECT_NEAR(clip.y / clip.w, 0, 1e-5);
  // A point straight behind the camera also divides to 0, 0; only the positive w shows that this
  // one is ahead.
  EXPECT_GT(clip.w, 0);
  // ... and +x is on the right of the screen.
  const Vec4 right = frame.view.projection * frame.view.view * Vec4(1, 0, 5, 1);
  // The centre point cannot reveal a mirrored view, so a point off to one side is needed.
  EXPECT_GT(right.x / right.w, 0);
}

TEST_F(GrayboxSceneTest, WithoutCameraADefaultViewLooksAtTheOrigin) {
  Load(R"({"objects": [{"name": "Thing", "components": [{"type": "MeshRenderer"}]}]})");
  // The matrices are filled in even when there is no camera, so hasCamera is the only sign of the
  // fallback.
  EXPECT_FALSE(frame.view.hasCamera);
  const Vec4 clip = frame.view.projection * frame.view.view * Vec4(0, 0, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0, 1e-5);
  EXPECT_NEAR(clip.y / clip.w, 0, 1e-5);
}

TEST(ScreenshotFile, PngRoundTrip) {
  Picture p;
  p.width = 3;
  p.height = 2;
  // Four bytes per pixel make 3 x 2 x 4 = 24 values. The pixels all differ, so swapped channels or
  // flipped rows would show up in the comparison.
  p.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
            10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
  // The test does not create "sub" itself; WritePng has to cope with the absent folder.
  const auto file = testing::TempDir("png") / "sub" / "p.png";
  std::string error;
  ASSERT_TRUE(WritePng(file.string(), p, &error)) << error;
  Picture back;
  ASSERT_TRUE(ReadPng(file.string(), back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, p.rgba);
  EXPECT_FALSE(ReadPng((file.parent_path() / "missing.png").string(), back));
  // A picture without pixels is refused, even though the path was writable a moment ago.
  EXPECT_FALSE(WritePng(file.string(), Picture{}, &error));
}

}  // namespace
}  // namespace zarn
