#include "PhysicsFixtures.h"

namespace zarn {
namespace {

class MoverTest : public testing::PhysicsTest {
 protected:
  // A floor with its top at y = 0, a wall along x at z = 5, the mover's
  // feet on the floor at the origin.
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}).SetTag("Terrain");
    Box("Wall", {0, 1.5f, 5.25f}, {40, 3, 0.5f});
    player = &engine.CreateObject("Player");
    player->SetTag("Player");
    player->SetPosition({0, 1.0f, 0});
    cc = &player->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 2;
  }
  // Walks at `speed` m/s along `dir` with a little gravity, for `seconds`.
  void Walk(Vec3 dir, float speed, double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      cc->Move(dir * (speed / 60.f) + Vec3(0, -0.5f / 60.f, 0));
      engine.Step(1.0 / 60);
    }
  }
  SceneObject* player = nullptr;
  CharacterController* cc = nullptr;
};

TEST_F(MoverTest, GroundedOnTheFloorAndNotInTheAir) {
  Walk({0, 0, 0}, 0, 0.1);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(player->position().y, 1.0f, 0.03f);
  cc->Move({0, 2, 0});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(player->position().y, 3.0f, 0.03f);
  // Falls back and lands.
  for (int i = 0; i < 120; ++i) {
    cc->Move({0, -5.f / 60, 0});
    engine.Step(1.0 / 60);
  }
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(player->position().y, 1.0f, 0.03f);
}

TEST_F(MoverTest, BlockedByAWall) {
  Walk({0, 0, 1}, 6, 2);  // would end 12 m ahead without the wall
  EXPECT_LT(player->position().z, 5 - 0.4f + 0.01f);
  EXPECT_GT(player->position().z, 5 - 0.4f - 0.05f);
  EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides);
  EXPECT_TRUE(cc->isGrounded());
}

// Held against the wall frame after frame, the mover stands still: it
// neither jitters, climbs the wall nor sinks into the floor, and every move
// reports both the wall and the floor.
TEST_F(MoverTest, AGateAddedThisFrameBlocksAtOnce) {
  Walk({0, 0, 1}, 3, 0.2);
  const float gate = player->position().z + 1.0f;
  Box("Gate", {0, 1.5f, gate}, {4, 3, 0.2f});
  cc->Move({0, 0, 2});
  EXPECT_LT(player->position().z, gate - 0.1f - 0.4f + 0.01f);
}

TEST_F(MoverTest, StandsStillWhilePressingIntoAWall) {
  Walk({0, 0, 1}, 6, 1.2);  // reaches the wall after about 0.8 s
  float lastZ = player->position().z;
  for (int i = 0; i < 50; ++i) {
    const int flags = cc->Move(Vec3(0, 0, 0.1f) + Vec3(0, -0.5f / 60.f, 0));
    engine.Step(1.0 / 60);
    const Vec3 p = player->position();
    ASSERT_TRUE(flags & CollisionFlags::Sides) << "frame " << i;
    ASSERT_TRUE(flags & CollisionFlags::Below) << "frame " << i;
    ASSERT_NEAR(p.y, 1.0f, 0.03f) << "frame " << i;
    ASSERT_NEAR(p.z, lastZ, 1e-3f) << "frame " << i;
    ASSERT_LT(p.z, 5 - 0.4f + 0.01f) << "frame " << i;
    lastZ = p.z;
  }
}

TEST_F(MoverTest, FastMoveDoesNotTunnel) {
  cc->Move({0, 0, 30});  // one huge step through the wall
  EXPECT_LT(player->position().z, 5);
}

TEST_F(MoverTest, SlidesAlongTheWall) {
  Walk({0, 0, 1}, 6, 1);
  const float z = player->position().z;
  // Pressing diagonally into the wall keeps the sideways part.
  Walk(glm::normalize(Vec3(1, 0, 1)), 6, 1);
  EXPECT_NEAR(player->position().z, z, 0.02f);
  EXPECT_NEAR(player->position().x, 6 / std::sqrt(2.f), 0.15f);
}

TEST_F(MoverTest, StepsUpALowStepButNotAHighOne) {
  struct Case {
    float stepHeight;
    bool climbs;
  } cases[] = {{0.2f, true}, {0.6f, false}};
  for (const auto& c : cases) {
    SceneObject& step = Box("Step", {0, c.stepHeight / 2, 3}, {4, c.stepHeight, 2});
    player->SetPosition({0, 1, 0});
    Walk({0, 0, 1}, 3, 1.2);
    if (c.climbs) {
      EXPECT_NEAR(player->position().y, 1 + c.stepHeight, 0.05f) << c.stepHeight;
      EXPECT_GT(player->position().z, 2.5f) << c.stepHeight;
    } else {
      EXPECT_NEAR(player->position().y, 1, 0.05f) << c.stepHeight;
      EXPECT_LT(player->position().z, 2 - 0.39f) << c.stepHeight;
    }
    engine.Destroy(ObjectRef(&step));
    engine.Step(1.0 / 60);
  }
}

TEST_F(MoverTest, ContactsReachTheMoversComponents) {
  struct Feet : Component, ControllerColliderHitReceiver {
    std::vector<std::string> touched;
    Vec3 wallNormal{0};
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
      touched.push_back(hit.gameObject->name());
      if (hit.gameObject->name() == "Wall") wallNormal = hit.normal;
    }
  };
  auto& feet = player->AddComponent<Feet>();
  Walk({0, 0, 1}, 6, 1.5);
  EXPECT_NE(std::find(feet.touched.begin(), feet.touched.end(), "Floor"), feet.touched.end());
  EXPECT_NE(std::find(feet.touched.begin(), feet.touched.end(), "Wall"), feet.touched.end());
  EXPECT_NEAR(feet.wallNormal.z, -1, 0.05f);
}

TEST_F(MoverTest, CrouchChangesTheHeightAtTheNextMove) {
  Box("Beam", {0, 2.0f, 3}, {4, 0.5f, 1});  // underside at 1.75 m
  Walk({0, 0, 1}, 3, 1.5);
  EXPECT_LT(player->position().z, 2.7f) << "too tall to pass";
  cc->height = 1.2f;
  cc->center = {0, -0.4f, 0};  // feet stay where they are
  Walk({0, 0, 1}, 3, 1.0);
  EXPECT_GT(player->position().z, 3.5f);
}

TEST_F(MoverTest, DisabledMoverDoesNotMove) {
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(player->position(), Vec3(0, 1, 0));
}

// Sweeps against a mesh leave out the triangles out of reach of the swept
// shape; a slip in that cut (a wrong frame, a side of the plane) shows as a
// probe or a mover that misses ground it should meet. The terrain here is a
// grid of small triangles on a plane tilted 20° about z, moved and turned
// with its object, and cast at from above at spots over the whole grid.
class MeshGroundTest : public testing::PhysicsTest {
 protected:
  void SetUp() override {
    SceneObject& ground = engine.CreateObject("Slope");
    ground.SetPosition(origin);
    ground.SetRotation(tilt);
    auto& mesh = ground.AddComponent<MeshCollider>();
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        mesh.vertices.push_back({(x - kCells / 2) * 2.f, 0, (z - kCells / 2) * 2.f});
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x) {
        const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
        mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
      }
    engine.Step(1.0 / 60);
  }
  // Height of the slope's surface above (x, z).
  [[nodiscard]] float SurfaceY(float x, float z) const {
    const Vec3 n = up();
    return origin.y - (n.x * (x - origin.x) + n.z * (z - origin.z)) / n.y;
  }
  [[nodiscard]] Vec3 up() const { return tilt * Vec3(0, 1, 0); }

  const Vec3 origin{3, -2, 1};
  const Quat tilt = glm::angleAxis(glm::radians(20.f), Vec3(0, 0, 1));
};

TEST_F(MeshGroundTest, SphereCastsDownMeetTheSlopeEverywhere) {
  const float r = 0.4f;
  const Vec3 n = up();
  for (float x = -5; x <= 9; x += 0.7f)
    for (float z = -6; z <= 7; z += 0.9f) {
      const Vec3 centre(x, SurfaceY(x, z) + 1.5f, z);
      // Straight down, the centre closes on the plane at n.y per metre.
      const float expected = (glm::dot(n, centre - origin) - r) / n.y;
      RaycastHit hit;
      ASSERT_TRUE(Physics::SphereCast(centre, r, {0, -1, 0}, &hit, 3)) << x << ", " << z;
      EXPECT_NEAR(hit.distance, expected, 0.02f) << x << ", " << z;
      // The back end's iterative cast gives the normal to a few thousandths.
      EXPECT_NEAR(glm::dot(hit.normal, n), 1, 1e-2f) << x << ", " << z;
      EXPECT_FALSE(Physics::SphereCast(centre, r, {0, -1, 0}, &hit, expected - 0.05f))
          << "out of reach at " << x << ", " << z;
      EXPECT_FALSE(Physics::SphereCast(centre, r, {0, 1, 0}, &hit, 3))
          << "moving away at " << x << ", " << z;
    }
}

TEST_F(MeshGroundTest, AMoverWalksDownAndUpTheSlopeOnItsSurface) {
  SceneObject& player = engine.CreateObject("Player");
  const float x0 = 6, z0 = 0.5f;
  player.SetPosition({x0, SurfaceY(x0, z0) + 1.05f, z0});
  auto& cc = player.AddComponent<CharacterController>();
  cc.radius = 0.4f;
  cc.height = 2;
  for (const float dir : {-1.f, 1.f}) {
    for (int i = 0; i < 90; ++i) {
      cc.Move(Vec3(dir * 3 / 60.f, -2 / 60.f, 0));
      engine.Step(1.0 / 60);
      ASSERT_TRUE(cc.isGrounded()) << "step " << i << " going " << dir;
    }
    const Vec3 p = player.position();
    // The capsule's lowest point touches the plane a radius along its normal
    // below the bottom sphere's centre.
    const float bottomCentre = p.y - 1 + cc.radius;
    EXPECT_NEAR(glm::dot(up(), Vec3(p.x, bottomCentre, p.z) - origin), cc.radius,
                cc.skinWidth + 0.01f)
        << "going " << dir;
  }
}

}  // namespace
}  // namespace zarn
