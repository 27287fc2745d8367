// The scripted aliens, the spawner, the self-destroying pieces and the
// aliens' projectile.
#include "EnemyFixture.h"
#include "enemies/Alien_00.h"
#include "enemies/Alien_Idle_Stalk.h"
#include "enemies/Alien_ev_00.h"
#include "enemies/Pyrel_PhysicsMotion.h"
#include "enemies/SpawnObj.h"
#include "enemies/Zarn_LP.h"
#include "platform/physics/Rigidbody.h"
#include "saucers/Zarn_Patrol.h"

namespace zarn::testing {
namespace {

class VariantTest : public EnemyArena {
 protected:
  [[nodiscard]] SpawnObj& spawner() const { return OnGM<SpawnObj>(); }
  [[nodiscard]] std::vector<ObjectRef> Copies(std::string_view name) const {
    std::vector<ObjectRef> out;
    for (ObjectRef o : engine->scenes().Get("Base")->GetRootGameObjects())
      if (o->name() == name) out.push_back(o);
    return out;
  }
  // The projectile's motion is on its ball, a child of the copy.
  [[nodiscard]] Pyrel_PhysicsMotion& Shot(const Vec3& at) const {
    ObjectRef tpl = engine->scenes().Get("Base")->FindTemplate("AlienProjectile");
    ObjectRef copy = Instantiate(tpl, at, Quat(1, 0, 0, 0));
    return *copy->GetComponentInChildren<Pyrel_PhysicsMotion>();
  }
};

TEST_F(VariantTest, TheScriptedChaserWaitsTwoSecondsStrikesOnceUpCloseAndStandsForGood) {
  PlacePlayer(kMiddle + Vec3(0, 0, 12), 180);
  auto& a = Spawn<Alien_00>("AlienChaser", kMiddle);
  Mark();
  RunTo(1.9);
  EXPECT_FALSE(a.atc);
  EXPECT_LT(Flat(a.gameObject().position(), kMiddle), 0.1f) << "waits where it appeared";
  EXPECT_EQ(audio().PlayCount("alien_call"), 1) << "calls out when it appears";
  RunTo(2.1);
  EXPECT_TRUE(a.atc);
  EXPECT_TRUE(a.chase);
  double struck = -1;
  while (Now() < 8 && struck < 0) {
    engine->Step(kFrame);
    if (player().hp <= 0) struck = Now();
  }
  ASSERT_GT(struck, 0);
  EXPECT_LE(Flat(a.gameObject().position(), rig().position()), 3.5f);
  EXPECT_GE(audio().PlayCount("alien_attack"), 1);
  RunTo(struck + 2.1);
  EXPECT_FALSE(a.atc) << "2 s after its blow it stops acting";
  EXPECT_TRUE(a.idle);
  const int hp = player().hp;
  PlacePlayer(a.gameObject().position() + Vec3(0, 0, 1));
  RunTo(struck + 4);
  EXPECT_EQ(player().hp, hp);
}

TEST_F(VariantTest, TheExecutionerKillsOnceThreeSecondsAfterThePlayerComesWithinTen) {
  PlacePlayer(kMiddle + Vec3(0, 0, 15));
  auto& e = Spawn<Alien_ev_00>("AlienExecutioner", kMiddle);
  Mark();
  RunTo(1);
  EXPECT_FALSE(e.shoot);
  PlacePlayer(kMiddle + Vec3(0, 0, 9.5f));
  RunTo(1.1);
  ASSERT_TRUE(e.shoot);
  EXPECT_GT(e.pos_pp->forward().z, 0.9f) << "the muzzle follows the player";
  EXPECT_EQ(death().dCount, 0);
  PlacePlayer(kMiddle + Vec3(0, 0, 30));  // running away changes nothing
  RunTo(4.0);
  EXPECT_EQ(death().dCount, 0);
  RunTo(4.2);
  EXPECT_EQ(death().dCount, 1);
  EXPECT_TRUE(e.used);
  player().SetAlive(true);  // up again and close: no second volley
  PlacePlayer(kMiddle + Vec3(0, 0, 5));
  RunTo(9);
  EXPECT_EQ(death().dCount, 1) << "one volley, one kill";
}

TEST_F(VariantTest, TheExecutionerSparesAPlayerWhoIsAlreadyDead) {
  PlacePlayer(kMiddle + Vec3(0, 0, 5));
  auto& e = Spawn<Alien_ev_00>("AlienExecutioner", kMiddle);
  Mark();
  RunTo(0.5);
  ASSERT_TRUE(e.shoot);
  player().SetAlive(false);
  RunTo(4);
  EXPECT_FALSE(e.used);
  EXPECT_EQ(death().dCount, 0);
}

TEST_F(VariantTest, TheStandingAlienTurnsOnlyItsHeadingTowardThePlayer) {
  PlacePlayer(kMiddle + Vec3(10, 3, 0));
  auto& w = Spawn<Alien_Idle_Stalk>("AlienWatcher", kMiddle);
  Mark();
  RunTo(3);
  const Vec3 f = w.gameObject().forward();
  EXPECT_NEAR(f.x, 1, 0.02f);
  EXPECT_NEAR(f.y, 0, 1e-4f);
}

TEST_F(VariantTest, ZarnLPCountsAsAnAlienAndSaysWhatItHits) {
  PlacePlayer(kMiddle + Vec3(0, 0, 40));
  auto& z = Spawn<Zarn_LP>("ShooterLP", kMiddle);
  Mark();
  RunTo(0.5);
  EXPECT_EQ(Said("runs at the player"), 1) << "once for the run, not for each of its frames";
  const bool counted = DirectorCounts();
  z.TakeDamage(1000);
  EXPECT_FALSE(z.alive);
  EXPECT_EQ(Said("killed"), 1);
  if (counted) {
    EXPECT_EQ(director().aliensDead, 1);
  }
  RunTo(1);
  EXPECT_EQ(z.nv->speed, 0) << "a dead one still runs its rules and its going down holds it";
}

TEST_F(VariantTest, TheSpawnerMakesItsCopiesLaterAndKeepsTheLast) {
  SpawnObj& s = spawner();
  s.Spawn(3, 1, 0);
  EXPECT_EQ(Copies("Stalker").size(), 0u) << "never within the call";
  engine->Step(kFrame);
  ASSERT_EQ(Copies("Stalker").size(), 1u);
  EXPECT_EQ(s.go, Copies("Stalker")[0]);
  EXPECT_EQ(s.go->position(), s.positions[1]->position());
  s.Stalker(3, 0.5f);
  s.Spawn(7, 2, 0.2f);
  RunTo(0.6);
  ASSERT_EQ(Copies("Stalker").size(), 2u);
  EXPECT_EQ(s.go->name(), "Stalker") << "the later of two copies";
  EXPECT_EQ(Copies("Stalker")[1]->position(), s.positions[1]->position());
}

// Where the spawner puts a saucer, not where it flies after: the dropship
// is held still (speed 0) so that its first position is the one measured.
TEST_F(VariantTest, SaucersComeFromWhereThePlayerWasWhenAsked) {
  SpawnObj& s = spawner();
  auto* flight = s.templates.at(0)->GetComponent<Zarn_Patrol>();
  ASSERT_NE(flight, nullptr) << "template 0 is the dropship";
  flight->speed = 0;
  PlacePlayer({30, 4, 10}, 90);
  s.SpawnZarnOnPlayer(0, 1);
  s.SpawnZarn(1, 1);
  PlacePlayer({0, 0, 0}, 0);  // the player moves on during the delay
  RunTo(0.5);
  PlacePlayer({5, 0, 5}, 45);
  RunTo(1.05);
  // Templates 0 and 1 of the spawner: the dropship and the abduction saucer.
  const auto first = Copies("Dropship");
  const auto second = Copies("AbductionSaucer");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0]->position(), Vec3(30, 90, 10)) << "above where the player stood";
  EXPECT_EQ(second[0]->position(), Vec3(150, 90, 4)) << "the player's height as its z";
  EXPECT_NEAR(first[0]->eulerAngles().y, 45, 0.01f) << "the player's facing when it came";
}

TEST_F(VariantTest, AProjectileKillsThePlayerOnceAndIgnoresEverythingElse) {
  PlacePlayer(kMiddle + Vec3(0, 0, 6));
  // Launched by its own settings along its forward axis (+z), at the player.
  auto& p = Shot(kMiddle + Vec3(0, 1, 0));
  Mark();
  RunTo(1);
  EXPECT_TRUE(p.used);
  EXPECT_TRUE(p.isCollided);
  EXPECT_EQ(death().dCount, 1);
  EXPECT_EQ(Copies("AlienImpact").size(), 1u);
  // Thrown at a player who is up again: the impact shows, the kill does not
  // come twice.
  player().SetAlive(true);
  p.gameObject().SetPosition(kMiddle + Vec3(0, 1, 0));
  p.GetComponent<Rigidbody>()->velocity = {0, 0, 15};
  RunTo(2);
  EXPECT_EQ(death().dCount, 1);
  EXPECT_EQ(Copies("AlienImpact").size(), 2u);

  // One thrown at the wall shows nothing and is left to physics.
  auto& q = Shot(kMiddle + Vec3(3, 1, 7));
  RunTo(3);
  EXPECT_FALSE(q.isCollided);
  EXPECT_FALSE(q.used);
  EXPECT_EQ(Copies("AlienImpact").size(), 2u);
  // Both go 5 s after they started.
  RunTo(5.1);
  EXPECT_EQ(Copies("AlienProjectile").size(), 1u);
  RunTo(7.1);
  EXPECT_EQ(Copies("AlienProjectile").size(), 0u);
}

}  // namespace
}  // namespace zarn::testing
