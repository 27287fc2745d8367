/*
 * Casts rays and spheres into small scenes and checks which collider is reported, how far away,
 * and under which layer mask and trigger setting. The fixture lines three thin boxes up along +z,
 * and most tests query that row, some after adding, moving or disabling a box. Expected distances
 * follow from the box faces, less the radius for sphere casts. The last test builds random fields
 * instead and holds the first-hit query against the all-hits query, so that each checks the other.
 */
#include <random>
#include <string>

#include "PhysicsFixtures.h"

namespace zarn {
namespace {

class RaycastTest : public testing::PhysicsTest {
 protected:
  // Along +z from the origin: a trigger at 3, a wall on layer 8 at 6, a wall
  // on layer 0 at 10.
  void SetUp() override {
    // Each box is 0.2 m thick, so a ray from the origin meets its near face 0.1 m before its
    // centre: at 2.9, 5.9 and 9.9.
    Box("Trigger", {0, 0, 3}, {2, 2, 0.2f}, true);
    Box("Layer8", {0, 0, 6}, {2, 2, 0.2f}).SetLayer(8);
    Box("Layer0", {0, 0, 10}, {2, 2, 0.2f});
  }
};

TEST_F(RaycastTest, FirstHitHonoursMaskTriggersAndLength) {
  struct Case {
    const char* what;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* want;  // null: no hit
    float distance;
  } cases[] = {
      {"default mask skips layer 8", Layers::kDefaultMask, QueryTriggerInteraction::Ignore,
       Physics::kInfinity, "Layer0", 9.9f},
      {"layer 8 only", 1u << 8, QueryTriggerInteraction::Ignore, Physics::kInfinity, "Layer8",
       5.9f},
      {"all layers", Layers::kAllLayers, QueryTriggerInteraction::Ignore, 100, "Layer8", 5.9f},
      {"triggers asked for", Layers::kAllLayers, QueryTriggerInteraction::Collide, 100, "Trigger",
       2.9f},
      {"too short", Layers::kDefaultMask, QueryTriggerInteraction::Ignore, 9.5f, nullptr, 0},
      {"empty mask", 0, QueryTriggerInteraction::Collide, 100, nullptr, 0},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool any =
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(any, c.want != nullptr) << c.what;
    if (!c.want) continue;
    EXPECT_EQ(hit.gameObject->name(), c.want) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), c.want) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    // The ray starts at z = 0 and runs along +z, so the hit's z equals its distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
  }
}

TEST_F(RaycastTest, DirectionNeedNotBeUnitAndDefaultsIgnoreTriggers) {
  RaycastHit hit;
  // No mask is given and the hit is the box at 10, so the default passes over layer 8 as well as
  // the trigger.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Layer0");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, &hit));
  // A zero direction has no line to follow and must give a plain miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, &hit));
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
  // The ray starts at the ball's centre, so it can only cross the surface from within, and that
  // must not count as a hit.
  SceneObject& self = Ball("Self", {0, 0, 0}, 1);
  (void)self;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Layer0");
}

TEST_F(RaycastTest, SeesObjectsMovedOrAddedThisFrame) {
  SceneObject& late = Box("Late", {0, 0, 20}, {2, 2, 0.2f});
  RaycastHit hit;
  // No step has run since the box was added, so the query itself has to take it in. Starting at z
  // = 12 leaves the fixture's boxes behind the ray.
  ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Late");
  late.SetPosition({0, 0, 15});
  engine.Step(1.0 / 60);
  ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, &hit));
  // The near face is now at 14.9, which is 2.9 m from the start at 12.
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
}

TEST_F(RaycastTest, TriggersAddedOrMovedAreSeenWhenAskedFor) {
  SceneObject& late = Box("LateTrigger", {0, 0, 1}, {2, 2, 0.2f}, true);
  RaycastHit hit;
  const auto all = Layers::kAllLayers;
  ASSERT_TRUE(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, all, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject->name(), "LateTrigger");
  EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);
  late.SetPosition({0, 0, 2});
  engine.Step(1.0 / 60);
  ASSERT_TRUE(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, all, QueryTriggerInteraction::Collide));
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, &hit, 100, all,
                                  QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject->name(), "LateTrigger");
  // The sphere touches when its centre is a radius short of the face: 2 - 0.1 - 0.3 = 1.6.
  EXPECT_NEAR(hit.distance, 1.6f, 0.02f);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.3f, all, QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.3f, all, QueryTriggerInteraction::Ignore));
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, &hit, 100, all));
  EXPECT_EQ(hit.gameObject->name(), "Layer8") << "triggers left out by default";
}

TEST_F(RaycastTest, RaycastAllListsHitsNearestFirst) {
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Layers::kAllLayers,
                                  QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Trigger");
  EXPECT_EQ(hits[1].gameObject->name(), "Layer8");
  EXPECT_EQ(hits[2].gameObject->name(), "Layer0");
}

TEST_F(RaycastTest, DownwardSphereCastFindsTheGround) {
  SceneObject& floor = Box("Floor", {0, -10, 0}, {20, 1, 20});
  floor.SetTag("Terrain");
  // A mover of radius 0.4 and height 2 standing on the floor: its centre
  // is 1 m above the floor's top at y = -9.5.
  const Vec3 center(0, -8.5f, 0);
  RaycastHit hit;
  // The centre is 1 m above the floor and the sphere's surface 0.4 m nearer, so contact comes
  // after 0.6 m of travel, within the 1.1 m allowed. The cast of 0.5 m further down stops short of
  // it.
  ASSERT_TRUE(Physics::SphereCast(center, 0.4f, {0, -1, 0}, &hit, 1.0f + 0.1f));
  EXPECT_EQ(hit.gameObject->tag(), "Terrain");
  EXPECT_NEAR(hit.distance, 0.6f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.point.y, -9.5f, 0.02f);
  EXPECT_FALSE(Physics::SphereCast(center, 0.4f, {0, -1, 0}, &hit, 0.5f)) << "out of reach";
  EXPECT_FALSE(Physics::SphereCast(center, 0.4f, {0, -1, 0}, &hit, 2, 1u << 8)) << "masked out";
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
  // With no mask given the overlap query does find layer 8, unlike the ray cast, whose default
  // leaves it out.
  auto found = Physics::OverlapSphere({0, 0, 6}, 0.5f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Layer8");
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 0.5f, Layers::kDefaultMask).empty());
  EXPECT_TRUE(
      Physics::CheckSphere({0, 0, 3}, 0.5f, Layers::kAllLayers, QueryTriggerInteraction::Collide));
}

TEST_F(RaycastTest, DisabledCollidersAreNotHit) {
  auto* wall = FindByName("Layer0")->GetComponent<BoxCollider>();
  wall->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Both changes are queried with no step between, so switching a collider takes effect at once.
  wall->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// The first-hit walk prunes by the closest hit so far and goes nearest child
// first; the all-hits walk looks everywhere. Over fields of every size (a
// lone box, nodes with unused slots, a deep tree) with turned boxes, balls
// and rays along the axes, both must name the same nearest collider at the
// same distance.
TEST(RaycastFieldTest, FirstHitIsTheNearestOfAllHits) {
  for (const int count : {1, 2, 3, 5, 17, 400}) {
    Engine engine(testing::BareConfig("physics"));
    // Seeding with the count gives each field size its own layout, repeated from run to run.
    std::mt19937 rng(static_cast<unsigned>(count));
    // Few colliders stand close together, so that rays still find them.
    const float spread = count < 20 ? 5.f : 40.f;
    std::uniform_real_distribution<float> at(-spread, spread), size(0.2f, 4), unit(-1, 1);
    for (int i = 0; i < count; ++i) {
      SceneObject& o = engine.CreateObject("C" + std::to_string(i));
      // Heights are squeezed to a tenth and rays tilt little, which keeps the field flat and the
      // rays among the colliders.
      o.SetPosition({at(rng), at(rng) * 0.1f, at(rng)});
      if (i % 5 == 4) {
        o.AddComponent<SphereCollider>().radius = size(rng) * 0.5f;
        continue;
      }
      // Balls have already left the loop, so only boxes are turned: number 2 is, number 14 is a
      // ball and is not.
      if (i % 3 == 2) o.SetRotation(glm::angleAxis(unit(rng) * 3, glm::normalize(Vec3(1, 2, 3))));
      o.AddComponent<BoxCollider>().size = {size(rng), size(rng), size(rng)};
    }
    engine.Step(1.0 / 60);
    const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 1}};
    int hits = 0;
    for (int r = 0; r < 600; ++r) {
      const Vec3 origin(at(rng), at(rng) * 0.1f, at(rng));
      // Every fourth ray takes a listed direction in turn, where zero components put the slab
      // tests at their limits.
      const Vec3 dir =
          r % 4 == 0 ? axes[(r / 4) % 6] : Vec3(unit(rng), unit(rng) * 0.2f, unit(rng));
      if (glm::length(dir) < 1e-3f) continue;
      RaycastHit first;
      const bool any = Physics::Raycast(origin, dir, &first, 60, Layers::kAllLayers);
      const auto all = Physics::RaycastAll(origin, dir, 60, Layers::kAllLayers);
      ASSERT_EQ(any, !all.empty()) << count << " colliders, ray " << r;
      if (!any) continue;
      ++hits;
      // Exact equality is meant: both walks must arrive at the same number for the same collider.
      EXPECT_EQ(first.distance, all[0].distance) << count << " colliders, ray " << r;
      // When two hits tie for nearest, either collider is a right answer, so identity is checked
      // only without a tie.
      if (all.size() < 2 || all[1].distance != all[0].distance) {
        EXPECT_EQ(first.collider, all[0].collider) << count << " colliders, ray " << r;
      }
    }
    // Without this a field that no ray met would pass with nothing compared.
    EXPECT_GT(hits, 0) << count << " colliders: the field was missed altogether";
  }
}

}  // namespace
}  // namespace zarn
