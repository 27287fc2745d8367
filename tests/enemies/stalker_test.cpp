// The stalker: a chase that cannot strike for its first 10 s, the blow
// once it checks its sight, and what it does when the sight is lost.
#include "EnemyFixture.h"
#include "enemies/Alien_Stalker.h"
#include "enemies/RaycastRadio_02.h"

namespace zarn::testing {
namespace {

class StalkerTest : public EnemyArena {
 protected:
  Alien_Stalker& Stalker(const Vec3& at, float yaw = 0) {
    return Spawn<Alien_Stalker>("AlienStalker", at, yaw);
  }
};

TEST_F(StalkerTest, NeverStrikesInTheFirstTenSecondsOfAChaseHoweverClose) {
  PlacePlayer(kMiddle + Vec3(0, 0, 1.2f));
  Alien_Stalker& s = Stalker(kMiddle);
  engine->Step(kFrame);
  s.Follow(ObjectRef(&rig()));
  Mark();
  bool struck = false;
  while (Now() < 9.9) {
    engine->Step(kFrame);
    struck = struck || s.attack;
    PlacePlayer(kMiddle + Vec3(0, 0, 1.2f));  // the player stands still at arm's length
  }
  EXPECT_FALSE(struck);
  EXPECT_EQ(player().hp, 100);
  EXPECT_TRUE(s.chase);
  EXPECT_FALSE(s.checking);
  RunTo(10.3);
  EXPECT_TRUE(s.checking);
  EXPECT_LE(player().hp, 0) << "struck once its sight check began";
  EXPECT_GE(death().dCount, 1);
}

TEST_F(StalkerTest, ChasesOnTheAgentAroundAWallAndStrikesWhenItReachesThePlayer) {
  // The player behind the wall's middle, the stalker in front of it.
  PlacePlayer(kMiddle + Vec3(0, 0, 12));
  Alien_Stalker& s = Stalker(kMiddle + Vec3(0, 0, 6));
  engine->Step(kFrame);
  s.Follow(ObjectRef(&rig()));
  Mark();
  bool throughWall = false;
  while (Now() < 12 && player().hp > 0) {
    engine->Step(kFrame);
    const Vec3 p = s.gameObject().position();
    throughWall = throughWall || (std::fabs(p.z - 30) < 0.2f + 0.4f && std::fabs(p.x - 20) < 5.5f);
  }
  EXPECT_FALSE(throughWall);
  EXPECT_GT(s.gameObject().position().z, 30.5f) << "went round the wall";
  EXPECT_LE(player().hp, 0);
}

TEST_F(StalkerTest, LosingSightItStandsAndItsSensorNeverReportsAgain) {
  PlacePlayer(kMiddle + Vec3(0, 0, 6), 180);
  Alien_Stalker& s = Stalker(kMiddle);  // facing +z, the player 6 m ahead
  auto& sensor = *s.gameObject().GetComponentInChildren<RaycastRadio_02>();
  RunTo(0.5);
  ASSERT_TRUE(sensor.isFound) << "the sensor saw the player in its view";
  EXPECT_TRUE(s.chase);
  EXPECT_EQ(Said("saw the player"), 1);
  // Its sight check on, the player steps behind the wall.
  s.checking = true;
  PlacePlayer(kMiddle + Vec3(0, 0, 10.6f));
  RunTo(0.6);
  EXPECT_TRUE(s.idle);
  EXPECT_FALSE(s.chase);
  EXPECT_FALSE(s.checking);
  EXPECT_EQ(Said("lost sight of the player"), 1);
  const Vec3 stood = s.gameObject().position();
  // Back in plain view and in its view volume: the stalker does not start again.
  PlacePlayer(stood + s.gameObject().forward() * 4.0f);
  RunTo(4);
  EXPECT_TRUE(sensor.onTrigger);
  EXPECT_TRUE(s.idle);
  EXPECT_LT(Flat(s.gameObject().position(), stood), 0.3f);
  EXPECT_EQ(player().hp, 100);
  EXPECT_EQ(Said("saw the player"), 1) << "nor says it saw the player again";
  EXPECT_EQ(Said("lost sight of the player"), 1);
}

}  // namespace
}  // namespace zarn::testing
