#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/core/Core.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace zarn {
namespace {

class AgentTest : public ::testing::Test {
 protected:
  // A 30 m floor with a wall across the straight line from start to goal.
  AgentTest() : engine(testing::BareConfig("nav")) {
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    Box("Wall", {0, 1, 0}, {1, 2, 12});
    NavMesh::Bake();
  }
  void Box(const char* name, Vec3 pos, Vec3 size) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(pos);
    o.AddComponent<BoxCollider>().size = size;
  }
  NavMeshAgent& Agent(Vec3 pos) {
    SceneObject& o = engine.CreateObject("Alien");
    o.SetPosition(pos);
    auto& a = o.AddComponent<NavMeshAgent>();
    a.speed = 3;
    return a;
  }
  Engine engine;
};

TEST_F(AgentTest, WalksAroundTheObstacleAtItsSpeed) {
  ASSERT_GT(NavMesh::lastBuild().polygons, 0);
  NavMeshAgent& a = Agent({-8, 0, 0});
  ASSERT_TRUE(a.SetDestination({8, 0, 0}));
  SceneObject& o = a.gameObject();
  float fastest = 0, widest = 0;
  double arrived = -1;
  for (int frame = 0; frame < 60 * 20 && arrived < 0; ++frame) {
    engine.Step(1.0 / 60);
    const Vec3 p = o.position();
    fastest = std::max(fastest, glm::length(a.velocity()));
    if (std::fabs(p.x) < 0.5f + a.radius) widest = std::max(widest, std::fabs(p.z));
    EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6) << "inside the wall at " << frame;
    if (glm::length(p - Vec3(8, 0, 0)) < 0.3f) arrived = frame / 60.0;
  }
  ASSERT_GT(arrived, 0) << "never arrived";
  EXPECT_GT(widest, 6) << "went round the end of the wall";
  EXPECT_LE(fastest, 3 * 1.05f);
  // Around the wall the path is about 2 * sqrt(8^2 + 6.5^2) = 20.6 m: about 7 s at 3 m/s.
  EXPECT_GT(arrived, 20.0 / 3);
  EXPECT_LT(arrived, 10);
  engine.RunFor(0.5);
  EXPECT_NEAR(a.remainingDistance(), 0, 0.3f);
}

TEST_F(AgentTest, StopsWhenToldAndGoesOnWhenResumed) {
  NavMeshAgent& a = Agent({-8, 0, 8});
  a.SetDestination({8, 0, 8});
  engine.RunFor(1);
  a.isStopped = true;
  engine.RunFor(0.1);
  const Vec3 held = a.gameObject().position();
  engine.RunFor(1);
  EXPECT_NEAR(glm::length(a.gameObject().position() - held), 0, 0.01f);
  a.isStopped = false;
  engine.RunFor(1);
  EXPECT_GT(a.gameObject().position().x, held.x + 1.5f);
}

// Aliens turn toward the player every frame while their agent walks them:
// a turn is not a move and must not start the agent again from standstill.
TEST_F(AgentTest, TurningTheObjectByScriptKeepsItWalking) {
  NavMeshAgent& a = Agent({-8, 0, 8});
  a.SetDestination({8, 0, 8});
  SceneObject& o = a.gameObject();
  for (int frame = 0; frame < 60; ++frame) {
    o.SetRotation(Slerp(o.rotation(), LookRotation({1, 0, 0.2f}), 0.1f));
    engine.Step(1.0 / 60);
  }
  EXPECT_GT(glm::length(a.velocity()), 2.5f);
  EXPECT_GT(o.position().x, -8 + 2);
}

TEST_F(AgentTest, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
  NavMeshAgent& a = Agent({-8, 0, 8});
  ASSERT_TRUE(a.SetDestination({30, 0, 8}));  // 15 m beyond the floor's edge
  engine.RunFor(12);
  const Vec3 p = a.gameObject().position();
  EXPECT_GT(p.x, 13);
  EXPECT_LT(p.x, 15);
}

TEST_F(AgentTest, SpeedZeroHoldsAndWarpTeleports) {
  NavMeshAgent& a = Agent({-8, 0, -8});
  a.speed = 0;
  a.SetDestination({8, 0, -8});
  engine.RunFor(1);
  EXPECT_NEAR(a.gameObject().position().x, -8, 0.05f);
  EXPECT_TRUE(a.Warp({5, 0, 5}));
  EXPECT_NEAR(a.gameObject().position().x, 5, 0.05f);
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(AgentTest, SecondBuildOfTheSameGeometryIsCached) {
  const auto first = NavMesh::lastBuild();
  NavMesh::Bake();
  EXPECT_TRUE(NavMesh::lastBuild().cached);
  EXPECT_EQ(NavMesh::lastBuild().geometryHash, first.geometryHash);
  NavMesh::ClearMemoryCache();
  NavMesh::Bake();
  EXPECT_TRUE(NavMesh::lastBuild().cached) << "from the data directory";
  Box("Crate", {5, 0.5f, 5}, {1, 1, 1});
  NavMesh::Bake();
  EXPECT_FALSE(NavMesh::lastBuild().cached);
}

// Geometry a mesh cannot hold (a floor of a million kilometres) builds no
// mesh, with a message, instead of tile counts beyond what an int holds.
TEST_F(AgentTest, GeometryTooLargeForAMeshBuildsNone) {
  Box("Plain", {0, -2, 0}, {1e9f, 1, 1e9f});
  NavMesh::Bake();
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, nullptr, 5));
  EXPECT_FALSE(Agent({0, 0, 0}).isOnNavMesh());
  engine.Step(1.0 / 60);
  NavMesh::BuildSettings untiled = NavMesh::buildSettings();
  untiled.tileSize = 0;
  NavMesh::SetBuildSettings(untiled);
  NavMesh::Bake();
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, nullptr, 5));
}

// The corners must go round the wall (|z| > 6 where x crosses it) and end
// where asked, for a tiled build and for one mesh over the whole floor.
TEST_F(AgentTest, PathQueryReturnsTheStraightenedCornersRoundTheWall) {
  for (int tileSize : {64, 0}) {
    SCOPED_TRACE(tileSize);
    NavMesh::BuildSettings s = NavMesh::buildSettings();
    s.tileSize = tileSize;
    NavMesh::SetBuildSettings(s);
    NavMesh::Bake(/*reuseCache=*/false);
    EXPECT_FALSE(NavMesh::lastBuild().cached);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, &corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::length(corners.front() - Vec3(-8, 0, 0)), 0, 0.3f);
    EXPECT_NEAR(glm::length(corners.back() - Vec3(8, 0, 0)), 0, 0.3f);
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const Vec3 a = corners[i - 1], b = corners[i];
      if ((a.x < 0) == (b.x < 0)) continue;
      const float z = a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x);
      EXPECT_GT(std::fabs(z), 6) << "segment " << i << " crosses the wall";
    }
  }
}

TEST_F(AgentTest, PathQueryFailsOffTheMesh) {
  std::vector<Vec3> corners{{1, 2, 3}};
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {100, 0, 100}, &corners));
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace zarn
