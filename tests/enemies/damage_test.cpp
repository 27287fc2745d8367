// The damage rule every enemy shares, its death and departure, the combat
// alien's fall, landing and firing cycle, and the speeds and view volumes
// each difficulty gives.
#include "EnemyFixture.h"
#include "enemies/Alien_Patrol_00.h"
#include "enemies/Alien_Stalker.h"
#include "enemies/Alien_Vigilant.h"
#include "enemies/FieldView.h"
#include "enemies/FieldView_02.h"
#include "enemies/RaycastRadio.h"
#include "enemies/Stalker_Patrol_00.h"
#include "platform/physics/BoxCollider.h"
#include "state/GameManager.h"

namespace zarn::testing {
namespace {

class DamageTest : public EnemyArena {
 protected:
  // Copies of a template now in the game (the spawners put them in the base scene).
  [[nodiscard]] int Copies(std::string_view name) const {
    int n = 0;
    // Only the scene's root objects are looked at, so an effect parented below another object,
    // such as the charge at an alien's eye point, is not counted.
    for (ObjectRef o : engine->scenes().Get("Base")->GetRootGameObjects()) n += o->name() == name;
    return n;
  }
};

TEST_F(DamageTest, TwoLethalHitsInOneFrameAreOneDeathAndOneDeparture) {
  PlacePlayer(kMiddle + Vec3(0, 0, -20));
  auto& g = Spawn<Alien_Vigilant>("Alien00", kMiddle);
  // An ObjectRef tests false once its object is destroyed, so it can tell when the alien has gone.
  // g is a plain reference and must not be used after that, at about 3.1 s.
  const ObjectRef alien(&g.gameObject());
  engine->Step(kFrame);
  const bool counted = DirectorCounts();
  Mark();
  // As the trigger event that destroys the guards does it, twice in one frame.
  g.StandState();
  g.TakeDamage(1000);
  g.TakeDamage(1000);
  EXPECT_FALSE(g.alive);
  EXPECT_TRUE(g.knees);
  // The guard had 1 hit point, and 1 - 1000 = -999. Had the second hit been subtracted as well,
  // this would read -1999.
  EXPECT_EQ(g.hp, -999) << "a second hit takes nothing more";
  EXPECT_TRUE(g.shield->activeSelf());
  EXPECT_EQ(Said("killed"), 1);
  if (counted) {
    EXPECT_EQ(director().aliensDead, 1);
  }
  RunTo(0.25);
  EXPECT_FALSE(g.shield->activeSelf()) << "each hit's flash lasts 0.2 s";
  EXPECT_TRUE(g.idle) << "the guard keeps a dead alien standing";
  // Still lying there at 2.9 s; the departure effect at 3 s, the alien gone 0.1 s later.
  RunTo(2.9);
  EXPECT_EQ(Copies("AlienDeparture"), 0);
  // A late hit on the body must not begin a second death: the log still holds one "killed" at the
  // end, and the director, where it counts, still stands at 1.
  g.TakeDamage(1000);  // only the shield answers
  RunTo(3.05);
  EXPECT_EQ(Copies("AlienDeparture"), 1);
  EXPECT_TRUE(alien);
  RunTo(3.2);
  EXPECT_FALSE(alien);
  EXPECT_EQ(Copies("AlienDeparture"), 1) << "the effect outlives the alien";
  EXPECT_EQ(Said("killed"), 1);
  if (counted) {
    EXPECT_EQ(director().aliensDead, 1);
  }
  // The effect came at about 3 s and lasts 5 s, so it is gone at 8 s; the extra 0.2 s is margin
  // for the frame step.
  RunTo(8.2);
  EXPECT_EQ(Copies("AlienDeparture"), 0) << "and goes by itself 5 s after it came";
}

TEST_F(DamageTest, ADroppedAlienIsUntouchableUntilItLandsThenChasesAndDies) {
  PlacePlayer(kMiddle + Vec3(0, 0, -20));
  auto& c = Spawn<Alien_Patrol_00>("AlienCombat", kMiddle + Vec3(0, 12, 0));
  engine->Step(kFrame);
  ASSERT_TRUE(c.landing);
  // Read from the template instead of written as a number, so retuning the alien does not break
  // the test. The same value is dealt after landing and is exactly lethal: zero hit points count
  // as dead.
  const int hp = c.hp;
  c.TakeDamage(1000);
  EXPECT_EQ(c.hp, hp);
  EXPECT_FALSE(c.shield->activeSelf()) << "not even the shield";
  EXPECT_TRUE(c.idle);
  // It falls onto the ground tagged "Terrain", lands and goes for the player.
  RunTo(3);
  EXPECT_FALSE(c.landing);
  EXPECT_TRUE(c.isGround);
  EXPECT_TRUE(c.chase);
  // After the fall, physics forces no longer move the body, and nv is switched on for the chase.
  EXPECT_TRUE(c.rb->isKinematic);
  EXPECT_TRUE(c.nv->enabled());
  RunTo(4);
  EXPECT_LT(c.gameObject().position().z, kMiddle.z - 1) << "running at the player";
  c.TakeDamage(hp);
  EXPECT_FALSE(c.alive);
  EXPECT_EQ(Said("killed"), 1);
}

TEST_F(DamageTest, TheCombatAlienFiresOnlyWithASightLineAndTheCycleAlwaysEnds) {
  // The player behind the wall, the alien landed 4 m in front of it.
  PlacePlayer(kMiddle + Vec3(0, 0, 11));
  // The alien starts at z = 26 and the player stands at z = 31, so they are about 5 units apart
  // with the wall at z = 30 between them. Distance alone would allow a shot; only the blocked
  // sight line forbids it.
  auto& c = Spawn<Alien_Patrol_00>("AlienCombat", kMiddle + Vec3(0, 0.3f, 6));
  RunTo(1.5);
  ASSERT_TRUE(c.isGround);
  // Within 10 units but the wall is in the way: it keeps running, no shot.
  bool fired = false;
  // A shot in any frame stays recorded in fired, even if shooting has ended again by the time the
  // loop does.
  while (Now() < 2 && !c.attack) {
    engine->Step(kFrame);
    fired = fired || c.shooting;
  }
  EXPECT_FALSE(fired);
  // In plain sight 8 m away: it stops and fires.
  PlacePlayer(c.gameObject().position() + Vec3(0, 0, -8));
  const ObjectRef eye = c.pos_pp;
  double start = -1;
  // The moment of the first shot depends on how the alien stops, so it is searched for frame by
  // frame and the later times are counted from it. If no shot comes by 6 s, start stays -1 and the
  // assertion below ends the test.
  while (Now() < 6 && start < 0) {
    engine->Step(kFrame);
    if (c.shooting) start = Now();
  }
  ASSERT_GT(start, 0);
  EXPECT_TRUE(c.attack);
  RunTo(start + 0.05);
  EXPECT_EQ(eye->childCount(), 1) << "the charge effect at the eye point";
  // Told to stand in the middle of the cycle: the projectile still comes.
  c.StandState();
  // The checks at 2.4 s and 2.6 s enclose the launch. StandState came well before both, so a cycle
  // that it cut short would leave the second count at 0.
  RunTo(start + 2.4);
  EXPECT_EQ(Copies("AlienProjectile"), 0);
  RunTo(start + 2.6);
  EXPECT_EQ(Copies("AlienProjectile"), 1);
  RunTo(start + 4.05);
  EXPECT_FALSE(c.shooting);
  EXPECT_TRUE(c.chase) << "4 s after the cycle began the alien is chasing again";
}

TEST_F(DamageTest, WhenThePlayerDiesEveryAlienStandsOnTheNextFrame) {
  PlacePlayer(kMiddle);
  auto& g = Spawn<Alien_Vigilant>("Alien00", kMiddle + Vec3(0, 0, -4));
  auto& s = Spawn<Alien_Stalker>("AlienStalker", kMiddle + Vec3(4, 0, 0), -90);
  engine->Step(kFrame);
  g.Follow(ObjectRef(&rig()));
  s.Follow(ObjectRef(&rig()));
  engine->Step(kFrame);
  // Both must really be chasing first, otherwise finding them idle after the player's death would
  // prove nothing.
  ASSERT_TRUE(g.chase && s.chase);
  player().SetAlive(false);
  engine->Step(kFrame);
  EXPECT_TRUE(g.idle && !g.chase);
  EXPECT_TRUE(s.idle && !s.chase);
}

TEST_F(DamageTest, StoryDamageKillsAStalkerShooterOnlyWithinItsHitPoints) {
  // Raised beforehand so that a death reported to the director could show as a change; it must
  // still be true after the escort dies.
  director().noSpawnZarn = true;
  auto& strong = Spawn<Stalker_Patrol_00>("Stalker", kMiddle + Vec3(-5, 0, 0));
  auto& weak = Spawn<Stalker_Patrol_00>("StalkerEscort", kMiddle + Vec3(5, 0, 0));
  engine->Step(kFrame);
  EXPECT_TRUE(strong.chase) << "stalker shooters hunt from the start";
  strong.hp = 800;
  // The same 500 damage leaves the strong one 800 - 500 = 300 and the weak one 500 - 500 = 0,
  // which is the limit case for dying.
  weak.hp = 500;
  strong.TakeDamage(500);  // what the boss's end deals every "Stalker"
  weak.TakeDamage(500);
  EXPECT_TRUE(strong.alive);
  EXPECT_FALSE(weak.alive);
  EXPECT_TRUE(director().noSpawnZarn) << "only the stalker with id 0 tells the director";
  EXPECT_EQ(Said("killed"), 0);
}

// One row of expected speeds for a difficulty. Above level 2 the speeds are not compared, so their
// zeros are only fillers.
struct SpeedCase {
  int difficulty;
  float stalkerRun, stalkerWalk, guardRun, guardWalk;
};

class DifficultyTest : public DamageTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DifficultyTest, SpeedsAndViewsComeFromTheTableThreeSecondsAfterCreation) {
  const SpeedCase& c = GetParam();
  // Set before the aliens are created, so every delayed read of the difficulty finds this level.
  game().difficulty = c.difficulty;
  auto& s = Spawn<Alien_Stalker>("AlienStalker", kMiddle + Vec3(-5, 0, 0));
  auto& g = Spawn<Alien_Vigilant>("Alien00", kMiddle + Vec3(5, 0, 0));
  auto& view = *g.gameObject().GetComponentInChildren<FieldView>();
  auto& sensor = *g.gameObject().GetComponentInChildren<RaycastRadio>();
  auto& box = *view.GetComponent<BoxCollider>();
  auto& stalkerBox =
      *s.gameObject().GetComponentInChildren<FieldView_02>()->GetComponent<BoxCollider>();
  // The templates' own values, taken before any frame has run on the copies, serve as the baseline
  // for "unchanged yet" and for a level without a table row.
  const float sr = s.speed_r, sw = s.speed_w, gr = g.speed_r, gw = g.speed_w;
  const Vec3 size = box.size, center = box.center, stalkerSize = stalkerBox.size;
  const float reach = sensor.distanceMax;
  Mark();
  RunTo(0.25);
  const float reachBy[] = {25, 40, 60};
  // The level is tested before it is used as an index, because level 7 would read past the three
  // entries; there the sensor keeps the scene's reach.
  EXPECT_FLOAT_EQ(sensor.distanceMax, c.difficulty <= 2 ? reachBy[c.difficulty] : reach);
  RunTo(2.95);
  EXPECT_FLOAT_EQ(s.speed_r, sr) << "the scene's speeds until 3 s";
  EXPECT_FLOAT_EQ(g.speed_w, gw);
  EXPECT_EQ(box.size, size);
  RunTo(3.05);
  // A level outside the table must leave speeds and boxes as the scene gave them. The return also
  // keeps such a level from indexing the arrays below.
  if (c.difficulty > 2) {
    EXPECT_FLOAT_EQ(s.speed_r, sr);
    EXPECT_FLOAT_EQ(s.speed_w, sw);
    EXPECT_FLOAT_EQ(g.speed_r, gr);
    EXPECT_FLOAT_EQ(g.speed_w, gw);
    EXPECT_EQ(box.size, size);
    EXPECT_EQ(box.center, center);
    EXPECT_EQ(stalkerBox.size, stalkerSize);
    return;
  }
  EXPECT_FLOAT_EQ(s.speed_r, c.stalkerRun);
  EXPECT_FLOAT_EQ(s.speed_w, c.stalkerWalk);
  EXPECT_FLOAT_EQ(g.speed_r, c.guardRun);
  EXPECT_FLOAT_EQ(g.speed_w, c.guardWalk);
  // Size and centre belong together: the depth grows forwards while the back edge hardly moves. At
  // level 0 the box spans z from -0.5 - 3.75 = -4.25 to 3.25, at level 2 from 3.1 - 7.5 = -4.4 to
  // 10.6.
  const Vec3 sizes[] = {{4, 4, 7.5f}, {7, 4, 10.5f}, {12, 2, 15}};
  const float centers[] = {-0.5f, 0.9f, 3.1f};
  const Vec3 stalkerSizes[] = {{4, 2, 7}, {7, 2, 10}, {12, 2, 15}};
  EXPECT_EQ(box.size, sizes[c.difficulty]);
  EXPECT_EQ(box.center, Vec3(0, 0, centers[c.difficulty]));
  EXPECT_EQ(stalkerBox.size, stalkerSizes[c.difficulty]);
  EXPECT_EQ(stalkerBox.center, Vec3(0, 0, 4.5f)) << "the stalker's view keeps its centre";
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTest,
                         ::testing::Values(SpeedCase{0, 3.0f, 1.3f, 1.6f, 1.3f},
                                           SpeedCase{1, 3.3f, 1.7f, 2.1f, 1.7f},
                                           SpeedCase{2, 3.6f, 2.3f, 2.4f, 2.0f},
                                           SpeedCase{7, 0, 0, 0, 0}));

TEST_F(DamageTest, AtTheEasiestLevelAWideViewIsWiderAndReachesFurther) {
  game().difficulty = 0;
  auto& g = Spawn<Alien_Vigilant>("Alien00", kMiddle);
  auto& view = *g.gameObject().GetComponentInChildren<FieldView>();
  // The id must be set before the delayed set-up at 3 s picks the box. With id 1 it spans z from
  // 1.5 - 6 = -4.5 to 7.5, where the guard's usual view at this level ends at 3.25.
  view.id = 1;
  Mark();
  RunTo(3.05);
  EXPECT_EQ(view.GetComponent<BoxCollider>()->size, Vec3(5, 4, 12));
  EXPECT_EQ(view.GetComponent<BoxCollider>()->center, Vec3(0, 0, 1.5f));
}

}  // namespace
}  // namespace zarn::testing
