// The battle saucers and the spinning saucer over flat ground: the firing
// cycle, hits, the death reported to the director once, the withdrawal.
#include <vector>

#include "SaucerFixture.h"
#include "player/Player.h"
#include "saucers/Zarn.h"
#include "saucers/Zarn_Patrol_00.h"
#include "saucers/Zarn_Patrol_02.h"

namespace zarn::testing {
namespace {

class BattleSaucers : public SaucerGame {
 protected:
  [[nodiscard]] std::size_t Shots() const { return FindAllWithTag("ProjectileAlien").size(); }
  [[nodiscard]] std::size_t Charges() const { return FindAllWithTag("SaucerCharge").size(); }
  // Shots fired by each of the given times since the mark.
  std::vector<std::size_t> ShotsAt(std::initializer_list<double> times) {
    std::vector<std::size_t> out;
    for (double t : times) {
      RunTo(t);
      out.push_back(Shots());
    }
    return out;
  }
};

// A cycle every 5 s while the player is within 100 m: it begins in the
// first frame the saucer is there and the next one in the frame after the
// 5 s are over.
TEST_F(BattleSaucers, FireEveryFiveSeconds) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  engine->Step(kFrame);
  EXPECT_TRUE(s.shooting);
  Mark();
  std::vector<double> cycles;
  bool was = true;
  while (Now() < 16) {
    engine->Step(kFrame);
    if (s.shooting && !was) cycles.push_back(Now());
    was = s.shooting;
  }
  ASSERT_EQ(cycles.size(), 3u);
  double last = 0;
  for (double begun : cycles) {
    EXPECT_GE(begun - last, 5 - kFrame / 2) << begun;
    EXPECT_LE(begun - last, 5 + 1.5 * kFrame) << begun;
    last = begun;
  }
  EXPECT_EQ(saucer.rotation(), Quat(1, 0, 0, 0)) << "it never turns";
}

// What each cycle makes: the charge at once on the muzzle, the shot 2.5 s in
// at the muzzle, flying on its own.
TEST_F(BattleSaucers, EachCycleChargesAtOnceAndShootsTwoAndAHalfSecondsIn) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  engine->Step(kFrame);
  Mark();
  engine->Step(kFrame);
  ASSERT_EQ(Charges(), 1u);
  EXPECT_EQ(FindWithTag("SaucerCharge")->parent(), s.pos_pp) << "the charge rides on the muzzle";
  EXPECT_EQ(ShotsAt({2.5 - 2 * kFrame, 2.5 + 2 * kFrame, 7.5 - 2 * kFrame, 7.5 + 3 * kFrame,
                     12.5 + 3 * kFrame}),
            (std::vector<std::size_t>{0, 1, 1, 2, 3}));
  EXPECT_EQ(Charges(), 3u);
  const ObjectRef shot = FindWithTag("ProjectileAlien");
  EXPECT_FALSE(shot->parent()) << "the shot flies on its own";
  EXPECT_LT(glm::distance(shot->position(), s.pos_pp->position()), 1e-4f);
}

TEST_F(BattleSaucers, HoldFireBeyondAHundredMetres) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 0, 100.5f});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  RunTo(12);
  EXPECT_FALSE(s.shooting);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_EQ(Charges(), 0u);
}

// A cycle under way when the player dies runs to its end and still fires
// its shot; no new one begins while the player is dead.
TEST_F(BattleSaucers, ACycleBegunCompletesWhenThePlayerDies) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  engine->Step(kFrame);
  Mark();
  RunTo(1);
  playerState().alive = false;
  EXPECT_EQ(ShotsAt({2.5 + 2 * kFrame}), (std::vector<std::size_t>{1}));
  RunTo(5 - 2 * kFrame);
  EXPECT_TRUE(s.shooting);
  RunTo(12);
  EXPECT_EQ(Shots(), 1u);
  EXPECT_FALSE(s.shooting);
  EXPECT_TRUE(s.idle);
}

// Zero hit points report to the director once, however many hits follow.
TEST_F(BattleSaucers, TheKillReportsOnceAndTheSaucerWithdraws) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  engine->Step(kFrame);
  s.hp = 1;
  s.CheckHP(2);
  EXPECT_TRUE(s.alive);
  EXPECT_EQ(se().zarnbosess, 0);
  s.hp = -1;
  s.CheckHP(2);
  EXPECT_FALSE(s.alive);
  EXPECT_TRUE(s.withdrawal);
  EXPECT_EQ(se().zarnbosess, 1) << "ZarnBosses";
  s.CheckHP(2);
  s.CheckHP(1000);
  EXPECT_EQ(se().zarnbosess, 1) << "reported once";

  EXPECT_EQ(engine->faultCount(), 0);
}

// Hits by the damage rule: they flash the shield, and while landing they do
// nothing. The hit that takes hp to 0 reports to the director once; the
// saucer slides along the world's right at its speed and is removed 3 s
// later.
TEST_F(BattleSaucers, TheKillingHitReportsOnceAndTheSaucerSlidesAway) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  ObjectRef self = ObjectRef(&saucer);
  engine->Step(kFrame);
  s.hp = 5;
  s.landing = true;
  s.TakeDamage(10);
  EXPECT_EQ(s.hp, 5);
  EXPECT_FALSE(s.shield->activeSelf()) << "no flash while landing";
  s.landing = false;

  s.TakeDamage(4);
  EXPECT_EQ(s.hp, 1);
  EXPECT_TRUE(s.shield->activeSelf());
  EXPECT_TRUE(s.alive);
  s.TakeDamage(2);
  EXPECT_FALSE(s.alive);
  EXPECT_TRUE(s.withdrawal);
  EXPECT_FALSE(s.idle);
  EXPECT_EQ(se().zarnbosess, 1) << "ZarnBosses";
  s.TakeDamage(2);
  s.TakeDamage(1000);
  EXPECT_EQ(se().zarnbosess, 1) << "reported once";

  Mark();
  const Vec3 from = saucer.position();
  RunTo(1);
  EXPECT_NEAR(saucer.position().x - from.x, 100, 100 * 1.5 * kFrame);
  EXPECT_FLOAT_EQ(saucer.position().y, from.y);
  RunTo(3 - 2 * kFrame);
  EXPECT_TRUE(self);
  RunTo(3 + 2 * kFrame);
  EXPECT_FALSE(self);
  EXPECT_EQ(se().zarnbosess, 1);
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(BattleSaucers, TheBossReportsItsDeathToTheDirector) {
  se().zarn_boss = true;
  SceneObject& saucer = Spawn("Boss", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_00>(saucer);
  engine->Step(kFrame);
  s.hp = 0;
  s.CheckHP(1);
  EXPECT_TRUE(se().bossZarn);
  EXPECT_FALSE(se().zarn_boss);
  EXPECT_TRUE(s.withdrawal);
}

TEST_F(BattleSaucers, TheBossTakesHitsUntilItsLastHitPoint) {
  se().zarn_boss = true;
  SceneObject& saucer = Spawn("Boss", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_00>(saucer);
  engine->Step(kFrame);
  s.hp = 2;
  s.TakeDamage(1);
  EXPECT_FALSE(se().bossZarn);
  s.TakeDamage(1);
  EXPECT_TRUE(se().bossZarn);
  EXPECT_FALSE(se().zarn_boss);
  EXPECT_TRUE(s.withdrawal);
}

// The spinning saucer turns by its angles every frame and fires its volley
// the first time the player is within 35 m, never again.
TEST_F(BattleSaucers, TheSpinningSaucerFiresOnceHoweverOftenThePlayerComesNear) {
  rig().SetPosition({0, 0, 200});
  SceneObject& saucer = Spawn("SpinningSaucer", {0, 20, 0});
  auto& z = Of<Zarn>(saucer);
  for (int i = 0; i < 30; ++i) engine->Step(kFrame);
  EXPECT_NEAR(saucer.eulerAngles().y, 60, 1e-2) << "2 degrees a frame";
  EXPECT_FALSE(z.shoot) << "out of range";
  rig().SetPosition({0, 0, 0});
  engine->Step(kFrame);
  EXPECT_TRUE(z.shoot);
  const Vec3 toPlayer = glm::normalize(rig().position() - z.pos_pp->position());
  EXPECT_GT(glm::dot(z.pos_pp->forward(), toPlayer), 0.999f) << "the muzzle follows the player";
  Mark();
  RunTo(2.5 + 2 * kFrame);
  EXPECT_EQ(Shots(), 1u);
  EXPECT_EQ(Charges(), 1u);

  rig().SetPosition({0, 0, 200});
  RunTo(4);
  rig().SetPosition({0, 0, 0});
  RunTo(10);
  EXPECT_EQ(Shots(), 1u);
  EXPECT_EQ(Charges(), 1u);
}

}  // namespace
}  // namespace zarn::testing
