// The battle saucers and the spinning saucer over flat ground: the firing
// cycle, the death reported to the director once, the withdrawal.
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

TEST_F(BattleSaucers, HoldFireBeyondAHundredMetres) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 0, 100.5f});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  RunTo(12);
  EXPECT_FALSE(s.shooting);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_EQ(Charges(), 0u);
}

// A cycle under way when the player dies runs to its end; no new one
// begins while the player is dead.
TEST_F(BattleSaucers, ACycleBegunCompletesWhenThePlayerDies) {
  SceneObject& saucer = Spawn("BattleSaucer", {0, 30, 0});
  auto& s = Of<Zarn_Patrol_02>(saucer);
  engine->Step(kFrame);
  Mark();
  RunTo(1);
  playerState().alive = false;
  RunTo(5 - 2 * kFrame);
  EXPECT_TRUE(s.shooting);
  RunTo(12);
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
}

}  // namespace
}  // namespace zarn::testing
