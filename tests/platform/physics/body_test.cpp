/*
 * Drops, pushes and launches rigid bodies, lets the engine run for a stretch, and checks
 * positions, velocities and collision messages against values worked out by hand. Every test
 * starts with a fresh ground box whose top is at y = 0, and with a log of what that ground is
 * told. Bodies are set up through their component fields and the effect shows once the engine has
 * stepped, so the tests step or run before they read results.
 */
#include "PhysicsFixtures.h"

namespace zarn {
namespace {

using testing::ContactLog;

class BodyTest : public testing::PhysicsTest {
 protected:
  void SetUp() override {
    SceneObject& ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    ground.SetTag("Terrain");
    groundLog = &ground.AddComponent<ContactLog>();
  }
  ContactLog* groundLog = nullptr;
};

// A dropped alien: lands on the "Terrain" box, hears about it once, and is
// then made kinematic and massless by its script.
TEST_F(BodyTest, FallingBodyLandsOnTerrainAndReportsTheCollision) {
  struct Lander : Component {
    int landings = 0;
    Vec3 normal{0};
    Vec3 point{0};
    void OnCollisionEnter(const Collision& c) override {
      if (!c.gameObject->CompareTag("Terrain")) return;
      ++landings;
      normal = c.contacts.at(0).normal;
      point = c.contacts.at(0).point;
      auto* rb = GetComponent<Rigidbody>();
      // The script changes its own body from inside the collision message; the last check holds
      // the alien to the place where this left it.
      rb->isKinematic = true;
      rb->mass = 0;
    }
  };
  SceneObject& alien = engine.CreateObject("Alien");
  alien.SetPosition({1, 10, 2});
  auto& capsule = alien.AddComponent<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 2;
  auto& rb = alien.AddComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  auto& lander = alien.AddComponent<Lander>();

  // Still in the air: the capsule's feet start at y = 9, and half a second of earth gravity takes
  // them down about 1.2 m.
  engine.RunFor(0.5);
  EXPECT_EQ(lander.landings, 0);
  EXPECT_LT(alien.position().y, 10 - 0.5f) << "falls under gravity";
  EXPECT_LT(rb.velocity.y, -3);
  engine.RunFor(2.5);
  EXPECT_EQ(lander.landings, 1);
  EXPECT_EQ(groundLog->count("hit Alien"), 1) << "both sides hear it";
  EXPECT_NEAR(lander.normal.y, 1, 0.05f) << "normal points from the ground to the alien";
  // Reported at the step that reached the ground: at most one step's travel
  // (about 0.16 m at this speed) into it.
  EXPECT_NEAR(lander.point.y, 0, 0.25f);
  EXPECT_NEAR(alien.position().y, 1, 0.25f) << "on the ground on its capsule";
  EXPECT_NEAR(alien.position().x, 1, 0.01f);
  EXPECT_TRUE(rb.isKinematic);
  const Vec3 rest = alien.position();
  engine.RunFor(1);
  EXPECT_NEAR(glm::length(alien.position() - rest), 0, 1e-4f) << "kinematic: stays put";
}

TEST_F(BodyTest, ImpulseVelocityDragAndGravitySwitch) {
  SceneObject& ball = Ball("Ball", {0, 5, 0}, 0.25f);
  auto& rb = ball.AddComponent<Rigidbody>();
  rb.useGravity = false;
  rb.mass = 2;
  engine.Step(0.02);
  rb.AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 m/s for a 2 kg body
  engine.Step(0.02);
  EXPECT_NEAR(rb.velocity.x, 2, 1e-3f);
  EXPECT_NEAR(rb.velocity.y, 0, 1e-4f);
  engine.RunFor(1);
  // One step of 0.02 s and then a second at 2 m/s make 2.04 m.
  EXPECT_NEAR(ball.position().x, 2 * 1.02f, 0.1f);
  rb.velocity = {0, 0, 3};  // scripts set velocity directly
  engine.Step(0.02);
  EXPECT_NEAR(rb.velocity.z, 3, 1e-3f);
  EXPECT_NEAR(rb.velocity.x, 0, 1e-3f);
  rb.drag = 5;
  engine.RunFor(1);
  // Decay at 5 per second leaves about 3 * e^-5 = 0.02 m/s after one second.
  EXPECT_LT(rb.velocity.z, 0.1f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  SceneObject& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  auto& krb = pusher.AddComponent<Rigidbody>();
  krb.isKinematic = true;
  SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto& crb = crate.AddComponent<Rigidbody>();
  (void)crb;
  engine.RunFor(0.2);
  for (int i = 0; i < 100; ++i) {
    // The target is built from the position the last step left, so 100 moves of 0.05 m add up to 5
    // m and carry the pusher from -3 to 2.
    krb.MovePosition(pusher.position() + Vec3(0.05f, 0, 0));
    engine.Step(0.02);
  }
  EXPECT_NEAR(pusher.position().x, 2, 1e-3f);
  EXPECT_GT(crate.position().x, 2.5f) << "pushed ahead of the kinematic box";
}

TEST_F(BodyTest, AKinematicBodyMovedWhileNothingIsSimulatedFlingsNothingLater) {
  SceneObject& platform = Box("Platform", {0, -0.25f, 0}, {4, 0.5f, 4});
  platform.AddComponent<Rigidbody>().isKinematic = true;
  for (int i = 1; i <= 30; ++i) {
    // One metre per 1/60 s is 60 m/s; a speed still held by the platform after its last move would
    // carry the crate away.
    platform.SetPosition({static_cast<float>(i), -0.25f, 0});
    engine.Step(1.0 / 60);
  }
  // Standing still now: a crate set down on it stays where it was put.
  SceneObject& crate = Box("Crate", {30, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  crate.AddComponent<Rigidbody>();
  engine.RunFor(1);
  EXPECT_NEAR(crate.position().x, 30, 0.05f);
  EXPECT_NEAR(crate.position().y, 0.25f, 0.05f);
  EXPECT_NEAR(crate.position().z, 0, 0.05f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
  SceneObject& ball = Ball("Ball", {0, 5, 0}, 0.25f);
  auto& rb = ball.AddComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezePositionY;
  // Gravity stays on, so the constraint alone keeps the ball at 5.
  engine.RunFor(1);
  EXPECT_NEAR(ball.position().y, 5, 1e-3f);
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastSmallBodyAtAThinWall) {
  Box("Wall", {0, 1, 10}, {4, 4, 0.1f});
  SceneObject& bullet = Ball("Bullet", {0, 1, 0}, 0.05f);
  auto& rb = bullet.AddComponent<Rigidbody>();
  rb.useGravity = false;
  rb.collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
  // In 0.02 s this covers 6 m against a wall 0.1 m thick, so a test of end positions alone could
  // miss it.
  rb.velocity = {0, 0, 300};
  auto& log = bullet.AddComponent<ContactLog>();
  engine.RunFor(0.2);
  EXPECT_LT(bullet.position().z, 10);
  EXPECT_EQ(log.count("hit Wall"), 1);
}

}  // namespace
}  // namespace zarn
