// The rocket launcher's missiles and the plasma gun's balls in flight: the
// launcher's 3 s block, straight flight, the explosion on contact and its
// end, the plasma ball's launch, its impact on a wall and its passage by
// the player.
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "state/PlayerManager.h"
#include "weapons/Missil.h"
#include "weapons/PlasmaGun.h"
#include "weapons/Pyrel_PhysicsMotion_PlasmaGun.h"

namespace zarn::testing {
namespace {

// Collects all active objects of one name by renaming each as it is found, so that the next search
// gives another one. Without the renaming the loop would never end. The names are put back
// afterwards, so the same name can be searched again.
[[nodiscard]] std::vector<SceneObject*> Named(const std::string& name) {
  std::vector<SceneObject*> out;
  // Every live copy has the name; FindByName gives the first active one.
  while (ObjectRef o = FindByName(name)) {
    out.push_back(o.get());
    o->SetName(name + "-seen");
  }
  for (SceneObject* o : out) o->SetName(name);
  return out;
}

// Begins with the launcher raised, which takes longer than the firearm, and the clock at zero.
class Launcher : public WeaponGame {
 protected:
  void SetUp() override {
    WeaponGame::SetUp();
    control().AddWeapon(2, 2);
    RunFor(0.85);
    Mark();
  }
  // The launcher's sound is logged as a Play, not a one-shot as the gun's is, so the filter
  // differs from the firearm's.
  [[nodiscard]] std::vector<double> Launches() const {
    std::vector<double> out;
    for (const AudioEvent& e : audio().events())
      if (e.clip == "launcher_fire" && e.kind == AudioEventKind::Play) out.push_back(e.time - mark);
    return out;
  }
  [[nodiscard]] SceneObject& LaunchPoint() const { return *launcher().posSpawn; }
};

// Launches come at about 0, 3 and 6 s. The fourth would be due at 9, so 7 s of holding gives
// exactly three and ends inside a block.
TEST_F(Launcher, HoldingTheButtonLaunchesOnceEveryThreeSeconds) {
  input().Press(Control::Mouse(0));
  RunTo(7);
  input().Release(Control::Mouse(0));
  const std::vector<double> launches = Launches();
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_NEAR(launches[1] - launches[0], 3, kFrame);
  EXPECT_NEAR(launches[2] - launches[1], 3, kFrame);
  EXPECT_TRUE(launcher().block) << "blocked again after the third";
}

TEST_F(Launcher, AimedAtNothingTheMissileStillFliesStraightAlongTheLaunchPoint) {
  // Taken before the shot, so the distance is measured from the launch point and not from wherever
  // the missile is a frame later.
  const Vec3 start = LaunchPoint().position();
  input().Tap(Control::Mouse(0));
  engine->Step(kFrame);
  ASSERT_TRUE(launcher().ms);
  SceneObject& missile = *launcher().ms;
  EXPECT_EQ(missile.name(), "Misil");
  EXPECT_FALSE(launcher().target);
  EXPECT_FALSE(missile.GetComponent<Missil>()->RocketTarget);
  // Restarts the clock at the launch, so the second below is one second of flight.
  Mark();
  RunTo(1);
  const Vec3 moved = missile.position() - start;
  EXPECT_NEAR(moved.x, 0, 0.05f);
  EXPECT_NEAR(moved.y, 0, 0.05f);
  EXPECT_NEAR(moved.z, 10, 0.5f) << "10 units a second along +z";
}

TEST_F(Launcher, AMissileLeftAloneIsGoneAfterFiveSeconds) {
  input().Tap(Control::Mouse(0));
  engine->Step(kFrame);
  // Kept as a reference of its own, which turns false when the missile is destroyed; a plain
  // pointer could not be asked.
  const ObjectRef missile = launcher().ms;
  Mark();
  RunTo(4.9);
  EXPECT_TRUE(missile);
  RunTo(5.1);
  EXPECT_FALSE(missile);
  EXPECT_TRUE(Named("Explosion").empty()) << "no contact, no explosion";
}

TEST_F(Launcher, AMissileIntoAWallExplodesThereAndTheBlastEndsFiveSecondsLater) {
  // The block is 1 deep and centred at 8, so its near face is at 7.5. At 10 units a second the
  // missile gets there well within the first second.
  Block("Wall", "Untagged", 8);
  input().Tap(Control::Mouse(0));
  engine->Step(kFrame);
  const ObjectRef missile = launcher().ms;
  Mark();
  RunTo(1);
  EXPECT_FALSE(missile) << "destroyed on contact";
  const std::vector<SceneObject*> blasts = Named("Explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0]->position().z, 7.35f, 0.4f) << "at the wall's face";
  EXPECT_EQ(Plays("missile_explosion"), 1);
  EXPECT_TRUE(blasts[0]->Find("Light")->activeSelf()) << "the blast lights up while it burns";
  const ObjectRef blast = blasts[0];
  // The blast's 5 s run from the contact, at roughly 0.7 s, which puts its end near 5.7 s: present
  // at 5.5, gone by 6.2.
  RunTo(5.5);
  EXPECT_TRUE(blast);
  RunTo(6.2);
  EXPECT_FALSE(blast);
}

// The ray's hit is handed to the missile in the same frame as the launch, so both hold the alien
// after one step.
TEST_F(Launcher, TheAimingRayGivesTheMissileItsTarget) {
  SceneObject& alien = Block("Alien", "Alien", 12);
  input().Tap(Control::Mouse(0));
  engine->Step(kFrame);
  EXPECT_EQ(launcher().target.get(), &alien);
  ASSERT_TRUE(launcher().ms);
  EXPECT_EQ(launcher().ms->GetComponent<Missil>()->RocketTarget.get(), &alien);
}

// The button is held, not tapped, so that half a second of frames each get the chance to fire.
TEST_F(Launcher, ItDoesNotFireForADeadPlayer) {
  player().alive = false;
  input().Press(Control::Mouse(0));
  RunTo(0.5);
  input().Release(Control::Mouse(0));
  EXPECT_TRUE(Launches().empty());
}

// The laboratory rig with its plasma gun in hand.
class Plasma : public WeaponGame {
 protected:
  void SetUp() override {
    WeaponGame::SetUp();
    PlayerManager& pm = OnGM<PlayerManager>();
    // The island rig goes off and the laboratory rig on before the weapon is added, since it has
    // to land on the rig that carries the plasma gun.
    pm.players.at(0)->SetActive(false);
    pm.players.at(2)->SetActive(true);
    pm.players.at(2)->SetPosition({0, 0, 0});
    engine->Step(kFrame);
    control().AddWeapon(1, 1);
    RunFor(0.6);
    Mark();
  }
  [[nodiscard]] PlasmaGun& plasma() const { return *rig().GetComponentInChildren<PlasmaGun>(true); }
  // A ball fired from `from` along `facing`, as the gun's muzzle would.
  SceneObject& Ball(const Vec3& from, const Quat& facing) {
    // Copies the gun's own shot without calling Shoot, so the magazine is untouched and the start
    // and direction are free. The ball is a child of the copy.
    ObjectRef shot = Instantiate(plasma().pp, from, facing);
    return *shot->Find("Ball");
  }
};

// Six balls a quarter of a second apart are gone after about 1.25 s. The rest of the 2.5 s shows
// that holding on adds no sound.
TEST_F(Plasma, HeldFireSendsABallEveryQuarterSecondUntilTheMagazineIsEmpty) {
  input().Press(Control::Mouse(0));
  RunTo(2.5);
  input().Release(Control::Mouse(0));
  EXPECT_EQ(plasma().mag, 0);
  EXPECT_EQ(Plays("plasma_shot"), 6) << "no dry shot after the last";
}

// Unlike the firearm, this gun ignores axis 10 even at a full pull.
TEST_F(Plasma, TheTriggerDoesNotFireIt) {
  input().SetAxis(10, 1);
  RunTo(0.5);
  input().SetAxis(10, 0);
  EXPECT_EQ(plasma().mag, 6);
}

TEST_F(Plasma, ABallLeavesTheMuzzleAlongItsAxisAndBurstsOnAWall) {
  Block("Wall", "Untagged", 12);
  // Called directly, with no frame between the shot and the first check, so the ball is still
  // exactly at the muzzle.
  plasma().Shoot();
  EXPECT_EQ(plasma().mag, 5);
  SceneObject* ball = FindByName("PlasmaShot")->Find("Ball").get();
  ASSERT_NE(ball, nullptr);
  SceneObject& glow = *ball->Find("Glow");
  EXPECT_NEAR(ball->position().z, plasma().pp_point->position().z, 1e-3);
  // In 0.2 s the ball covers about 5 units. The check asks for more than 3, leaving room for the
  // frames lost at the start.
  RunTo(0.2);
  EXPECT_GT(ball->position().z, plasma().pp_point->position().z + 3) << "25 units a second";
  RunTo(1);
  const std::vector<SceneObject*> impacts = Named("PlasmaImpact");
  ASSERT_FALSE(impacts.empty());
  // The wall is centred at 12 and 1 deep, so its near face is at 11.5, reached in under half a
  // second.
  EXPECT_NEAR(impacts[0]->position().z, 11.5f, 0.3f) << "at the wall's face";
  EXPECT_NEAR(glm::dot(impacts[0]->forward(), Vec3(0, 0, -1)), 1, 1e-3)
      << "turned along the wall's normal";
  EXPECT_FALSE(glow.activeSelf()) << "its glow goes out at the impact";
  EXPECT_TRUE(ball->GetComponent<Pyrel_PhysicsMotion_PlasmaGun>()->isCollided);
}

TEST_F(Plasma, ABallThatTouchesThePlayerShowsNoImpact) {
  // Starts 6 units in front of the player and flies back at them. At 25 units a second it arrives
  // in about a quarter of a second, well before the checks at 1 s.
  SceneObject& ball = Ball({0, 1, 6}, LookRotation({0, 0, -1}));
  SceneObject& glow = *ball.Find("Glow");
  RunTo(1);
  EXPECT_TRUE(Named("PlasmaImpact").empty());
  EXPECT_TRUE(glow.activeSelf());
  EXPECT_FALSE(ball.GetComponent<Pyrel_PhysicsMotion_PlasmaGun>()->isCollided);
}

// Shoot itself has to refuse: the call bypasses the button, and the count must stay at 0 rather
// than drop to -1.
TEST_F(Plasma, AnEmptyMagazineSendsNothing) {
  plasma().mag = 0;
  plasma().Shoot();
  engine->Step(kFrame);
  EXPECT_FALSE(FindByName("PlasmaShot"));
  EXPECT_EQ(plasma().mag, 0);
}

}  // namespace
}  // namespace zarn::testing
