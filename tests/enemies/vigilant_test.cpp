// The guard and its sensor: the patrol from point to point, an inspection
// and the walk back, the chase that lasts while the player is in view, the
// return 3 s after the player leaves it, and the spotting sounds.
#include "EnemyFixture.h"
#include "enemies/Alien_Vigilant.h"
#include "enemies/Patrol_Point.h"
#include "enemies/RaycastRadio.h"
#include "platform/physics/BoxCollider.h"

namespace zarn::testing {
namespace {

class GuardTest : public EnemyArena {
 protected:
  void SetUp() override {
    EnemyArena::SetUp();
    // A loop of three points in the arena's open half, and a return point
    // where the guard will be sent to inspect.
    loop[0] = &Point("P0", kMiddle + Vec3(-8, 0, -6));
    loop[1] = &Point("P1", kMiddle + Vec3(8, 0, -6));
    loop[2] = &Point("P2", kMiddle + Vec3(0, 0, 4));
    for (int i = 0; i < 3; ++i) loop[i]->nextPoint = ObjectRef(&loop[(i + 1) % 3]->gameObject());
    back = &Point("Check", kMiddle + Vec3(-8, 0, 6), 1);
    engine->Step(kFrame);
  }

  Patrol_Point& Point(const char* name, const Vec3& at, int type = 0) {
    SceneObject& o = engine->CreateObject(name, arena);
    o.SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {1, 2, 1};
    box.center = {0, 1, 0};
    box.isTrigger = true;
    auto& p = o.AddComponent<Patrol_Point>();
    p.type = type;
    return p;
  }

  // Times in the tests count from the guard's creation.
  Alien_Vigilant& Guard(const Vec3& at, float yaw = 0) {
    Alien_Vigilant& g = Spawn<Alien_Vigilant>("Alien00", at, yaw);
    sensor = g.gameObject().GetComponentInChildren<RaycastRadio>();
    Mark();
    return g;
  }

  [[nodiscard]] static ObjectRef Of(Patrol_Point* p) { return ObjectRef(&p->gameObject()); }
  [[nodiscard]] float To(const Alien_Vigilant& g, Patrol_Point* p) const {
    return Flat(g.gameObject().position(), p->gameObject().position());
  }
  // Steps until the guard, walking, is halted by a patrol point (for at
  // most `limit` s), and says whether that point was `p`.
  bool ReachesWithin(const Alien_Vigilant& g, Patrol_Point* p, double limit) {
    const double until = Now() + limit;
    bool walked = g.patrol;
    while (Now() < until) {
      engine->Step(kFrame);
      walked = walked || g.patrol;
      if (walked && g.idle) return To(g, p) < 1.4f;
    }
    return false;
  }

  Patrol_Point* loop[3] = {};
  Patrol_Point* back = nullptr;
  RaycastRadio* sensor = nullptr;
};

TEST_F(GuardTest, PatrolsStandingTwoSecondsAtEachPointThenInspectsAndWalksBack) {
  PlacePlayer(kMiddle + Vec3(0, 0, 25));  // behind the wall, out of sight
  Alien_Vigilant& g = Guard(loop[0]->gameObject().position());
  RunTo(0.1);
  EXPECT_EQ(g.waypoint, Of(loop[1])) << "the point it stands in sends it on";
  EXPECT_TRUE(g.idle);
  RunTo(1.9);
  EXPECT_TRUE(g.idle) << "stands 2 s first";
  RunTo(2.1);
  EXPECT_TRUE(g.patrol);
  ASSERT_TRUE(ReachesWithin(g, loop[1], 14));
  EXPECT_EQ(g.waypoint, Of(loop[2]));
  ASSERT_TRUE(ReachesWithin(g, loop[2], 14));
  EXPECT_EQ(g.waypoint, Of(loop[0]));

  // Sent to inspect a spot: the return point there sends it back to its waypoint.
  RunTo(Now() + 0.5);
  g.SetDestinationCheck(Of(back));
  EXPECT_TRUE(g.idle);
  EXPECT_EQ(g.waypoint, Of(loop[0])) << "an inspection keeps the patrol point";
  ASSERT_TRUE(ReachesWithin(g, back, 16));
  EXPECT_EQ(g.destPoint, Of(loop[0])) << "the return point gave it its waypoint again";
  ASSERT_TRUE(ReachesWithin(g, loop[0], 16));
  EXPECT_EQ(g.waypoint, Of(loop[1])) << "and the loop goes on";
}

TEST_F(GuardTest, ChasesAsLongAsThePlayerStaysInViewAndGoesBackThreeSecondsAfterItLeaves) {
  PlacePlayer(kMiddle + Vec3(-8, 0, -1));
  Alien_Vigilant& g = Guard(loop[0]->gameObject().position());  // facing the player 5 m ahead
  RunTo(0.3);
  ASSERT_TRUE(g.chase);
  EXPECT_TRUE(sensor->isFound);
  // The player keeps out of reach inside the view volume for 12 s.
  const auto keepAhead = [&](double until) {
    while (Now() < until) {
      PlacePlayer(g.gameObject().position() + g.gameObject().forward() * 3.0f);
      engine->Step(kFrame);
      ASSERT_TRUE(g.chase) << "at " << Now();
    }
  };
  keepAhead(12);
  EXPECT_EQ(Said("saw the player"), 1) << "seen in every frame of 12 s, said once";
  // Out of the volume, back within 3 s: the chase goes on.
  PlacePlayer(kMiddle + Vec3(0, 0, 25));
  RunTo(Now() + 2);
  EXPECT_FALSE(sensor->onTrigger);
  EXPECT_EQ(Said("the player left its view"), 1);
  keepAhead(Now() + 1.5);
  EXPECT_TRUE(sensor->isFound);
  EXPECT_EQ(Said("saw the player"), 2) << "a new sighting after the player was lost";
  // Gone for good: 3 s later the guard stands, then walks back to its waypoint.
  PlacePlayer(kMiddle + Vec3(25, 0, -25));
  const double left = Now();
  RunTo(left + 2.9);
  EXPECT_TRUE(g.chase);
  RunTo(left + 3.1);
  EXPECT_TRUE(g.idle);
  EXPECT_EQ(g.destPoint, g.waypoint);
  RunTo(left + 6.2);
  EXPECT_TRUE(g.patrol);
  EXPECT_EQ(player().hp, 100);
}

TEST_F(GuardTest, CatchesThePlayerWithOneBlowAndOrdersWhileChasingAreIgnored) {
  PlacePlayer(kMiddle + Vec3(-8, 0, -1));
  Alien_Vigilant& g = Guard(loop[0]->gameObject().position());
  RunTo(0.3);
  ASSERT_TRUE(g.chase);
  g.SetDestinationPoint(Of(loop[2]));
  g.SetDestinationCheck(Of(back));
  g.SetDestinationLastPoint();
  EXPECT_TRUE(g.chase);
  EXPECT_EQ(g.destPoint, ObjectRef(&rig()));
  RunTo(6);
  EXPECT_LE(player().hp, 0);
  EXPECT_GE(death().dCount, 1);
  EXPECT_LT(Flat(g.gameObject().position(), rig().position()), 2.6f);
}

TEST_F(GuardTest, HidingOrAWallKeepsThePlayerUnseen) {
  // In the volume but hiding.
  PlacePlayer(kMiddle + Vec3(-8, 0, -1));
  player().hide = true;
  Alien_Vigilant& g = Guard(loop[0]->gameObject().position());
  RunTo(1);
  EXPECT_TRUE(sensor->onTrigger);
  EXPECT_TRUE(sensor->block);
  EXPECT_FALSE(sensor->isFound);
  EXPECT_FALSE(g.chase);
  // Behind the wall, inside the (difficulty 0) volume's reach.
  player().hide = false;
  SceneObject& guard = g.gameObject();
  guard.SetPosition(kMiddle + Vec3(0, 0, 7));
  guard.SetEulerAngles({0, 0, 0});
  PlacePlayer(kMiddle + Vec3(0, 0, 11.5f));
  RunTo(1.5);
  EXPECT_TRUE(sensor->onTrigger);
  EXPECT_NE(sensor->tagH, "Player");
  EXPECT_FALSE(g.chase);
}

// Every sighting starts a chase; the sounds come at most once every 15 s.
TEST_F(GuardTest, SpottingSoundsHaveAFifteenSecondCooldown) {
  PlacePlayer(kMiddle + Vec3(0, 0, 25));
  Alien_Vigilant& g = Guard(kMiddle + Vec3(-8, 0, -8));
  engine->Step(kFrame);
  g.SetState(false);  // keep it standing: the test moves the player only
  const auto sightings = [&](double at) {
    RunTo(at);
    PlacePlayer(g.gameObject().position() + g.gameObject().forward() * 3.0f);
    RunTo(at + 0.2);
    EXPECT_TRUE(sensor->isFound) << at;
    PlacePlayer(kMiddle + Vec3(0, 0, 25));  // leaves: the sensor lets go
    RunTo(at + 0.4);
    EXPECT_FALSE(sensor->isFound) << at;
  };
  sightings(1);
  EXPECT_EQ(audio().PlayCount("sfx_56_stalker_spot"), 1);
  RunTo(4);
  EXPECT_EQ(audio().PlayCount("sfx_71_stalker_growl"), 1) << "2.7 s after the first";
  sightings(5);
  sightings(12);
  EXPECT_EQ(audio().PlayCount("sfx_56_stalker_spot"), 1);
  EXPECT_EQ(audio().PlayCount("sfx_71_stalker_growl"), 1);
  sightings(16.5);
  EXPECT_EQ(audio().PlayCount("sfx_56_stalker_spot"), 2) << "the cooldown ended at 16 s";
}

}  // namespace
}  // namespace zarn::testing
