// Mesh colliders in the graybox frame: world-space triangles, and the
// terrain's colours by the lie of the ground.
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/window/GrayboxScene.h"

namespace zarn {
namespace {

using namespace window;

TEST(GrayboxTerrainTest, MeshCollidersBecomeTrianglesColouredByTheGround) {
  Engine engine{testing::BareConfig("graybox-terrain")};
  // A shore at y 0 rising to a flat top at y 10, a steep face beside it, and a
  // plain mesh that is not terrain; the object stands at x 100.
  engine.scenes().LoadFromJson("S", Json::parse(R"({"objects": [
    {"name": "Ground", "tag": "Terrain", "position": [100, 0, 0], "components": [{"type": "MeshCollider",
      "vertices": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10], [0, 10, 60], [10, 10, 60],
                   [10, 10, 70], [0, 10, 70], [20, 0, 0], [20, 30, 10]],
      "triangles": [0, 2, 1, 0, 3, 2, 3, 5, 2, 3, 4, 5, 4, 6, 5, 4, 7, 6, 1, 9, 8, 99, 0, 1]}]},
    {"name": "Rock", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 1], [1, 0, 0]],
      "triangles": [0, 1, 2]}]},
    {"name": "Volume", "components": [{"type": "MeshCollider", "isTrigger": true,
      "vertices": [[0, 0, 0], [1, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2]}]}]})"),
                               "S.json");
  engine.Step(1.0 / 60);
  GrayboxFrame frame;
  CollectGraybox(engine, 16.0f / 9.0f, frame);
  ASSERT_EQ(frame.meshes.size(), 8u * 3) << "seven terrain triangles and the rock; a bad index "
                                            "and the trigger volume draw nothing";
  auto corner = [&](std::size_t tri) { return frame.meshes[tri * 3]; };
  EXPECT_FLOAT_EQ(corner(0).position.x, 100) << "world space";
  EXPECT_NEAR(corner(0).normal.y, 1, 1e-5) << "a flat triangle faces up";
  const Color shore = corner(0).color, slope = corner(2).color, top = corner(4).color,
              face = corner(6).color, rock = corner(7).color;
  EXPECT_NE(shore, top) << "the lowest flat ground is beach, higher ground grass";
  EXPECT_NE(slope, top);
  EXPECT_NE(face, slope) << "a steep face reads as rock";
  EXPECT_GT(top.g, top.r) << "grass is green";
  EXPECT_EQ(rock, frame.meshes.back().color);
  EXPECT_NE(rock, top) << "a mesh that is not terrain keeps the collider gray";
}

}  // namespace
}  // namespace zarn
