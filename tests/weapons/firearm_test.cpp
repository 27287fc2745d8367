// The firearm in hand: automatic fire through a magazine, the dry click,
// reloads driven by the animator's clips moving cartridges from the
// inventory, the shell-by-shell reload cut short by the trigger, and what
// a shot's ray hits.
#include <vector>

#include "WeaponsFixture.h"
#include "enemies/Alien_Patrol_00.h"
#include "enemies/Stalker_Patrol_00.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "saucers/Zarn_Patrol_00.h"
#include "saucers/Zarn_Patrol_02.h"
#include "weapons/EnemyDamage.h"

namespace zarn::testing {
namespace {

// Begins every test with the gun raised and the clock at zero, so a test can fire at once and read
// its times directly.
class Firearm : public WeaponGame {
 protected:
  void SetUp() override {
    WeaponGame::SetUp();
    ArmFirearm();
    // A second mark, because raising the gun has used up more than half a second since the base's
    // own.
    Mark();
  }
  // Game times (since the mark) at which `clip` was played.
  [[nodiscard]] std::vector<double> TimesOf(const std::string& clip) const {
    // Keeps only one-shot plays of the clip and subtracts the mark, which puts the times on the
    // same scale as RunTo.
    std::vector<double> out;
    for (const AudioEvent& e : audio().events())
      if (e.clip == clip && e.kind == AudioEventKind::OneShot) out.push_back(e.time - mark);
    return out;
  }
  [[nodiscard]] Animator& animator() const { return *gun().a; }
  void Hold(Control c) { input().Press(c); }
  void Let(Control c) { input().Release(c); }
  static Control Fire() { return Control::Mouse(0); }
};

// Six shots 0.1 s apart put the last about 0.5 s after the first, and the first dry click 0.15 s
// later. Both fit within the 1 s the button is held.
TEST_F(Firearm, AutomaticFireEmptiesSixRoundsATenthApartThenClicksDry) {
  gun().automatic = true;
  Hold(Fire());
  while (gun().mag > 0 && Now() < 1) engine->Step(kFrame);
  // Read on the very frame the magazine empties, before a later frame counts the timer down. That
  // is why the loop above goes frame by frame; its time limit ends it if the gun never fires.
  EXPECT_FLOAT_EQ(gun().shotTimer, 0.15f) << "the round that empties the magazine leaves 0.15 s";
  RunTo(1.0);
  Let(Fire());
  const std::vector<double> shots = TimesOf("gun_shot");
  ASSERT_EQ(shots.size(), 6u);
  // Shots can only fall on frames, so each gap may be off by one frame. The tiny extra absorbs
  // rounding.
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i] - shots[i - 1], 0.1, kFrame + 1e-9) << "shot " << i;
  const std::vector<double> clicks = TimesOf("gun_empty");
  ASSERT_FALSE(clicks.empty());
  EXPECT_NEAR(clicks[0] - shots.back(), 0.15, kFrame + 1e-9);
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoWeapon), "0");
}

// Holding for a full second costs one round, 6 to 5. Only a release and a new press fires the
// next, 5 to 4.
TEST_F(Firearm, SemiAutomaticFiresOncePerPress) {
  Hold(Fire());
  RunTo(1);
  Let(Fire());
  RunTo(1.1);
  EXPECT_EQ(gun().mag, 5);
  input().Tap(Fire());
  RunTo(1.3);
  EXPECT_EQ(gun().mag, 4);
  EXPECT_EQ(Plays("gun_shot"), 2);
}

// The axis counts as a press only at 1: 0.99 held for 0.2 s fires nothing. The last check asks
// only that some round was spent, not how many.
TEST_F(Firearm, AFullPullOfTheRightTriggerFiresToo) {
  input().SetAxis(10, 0.99f);
  RunTo(0.2);
  EXPECT_EQ(gun().mag, 6) << "only a full pull";
  input().SetAxis(10, 1);
  RunTo(0.25);
  input().SetAxis(10, 0);
  EXPECT_LT(gun().mag, 6);
}

TEST_F(Firearm, AShotPlaysTheShootStateAndTheMuzzleFlash) {
  auto* flash = gun().gameObject().Find("Muzzle")->GetComponent<ParticleSystem>();
  input().Tap(Fire());
  RunTo(0.05);
  // The animator may still be blending into the state this soon after the shot, so the state it is
  // heading for counts too.
  EXPECT_EQ(animator().currentStateName(0) == "Shoot" || animator().nextStateName(0) == "Shoot",
            true);
  EXPECT_EQ(flash->emittedCount(), 10);
}

// The right button stays down through the shot, since the aimed state depends on it, and aiming
// ends once it is released.
TEST_F(Firearm, AimingWithTheRightButtonShootsFromTheSights) {
  Hold(Control::Mouse(1));
  RunTo(0.2);
  EXPECT_TRUE(gun().aiming);
  EXPECT_TRUE(animator().GetBool("aiming"));
  input().Tap(Fire());
  RunTo(0.25);
  EXPECT_TRUE(animator().currentStateName(0) == "AimShoot" ||
              animator().nextStateName(0) == "AimShoot");
  Let(Control::Mouse(1));
  RunTo(0.35);
  EXPECT_FALSE(gun().aiming);
}

// One reload: rounds in the magazine and cartridges carried, before and after. The two always add
// up to the same sum.
struct ReloadCase {
  const char* name;
  int mag;
  int carried;
  int magAfter;
  int carriedAfter;
};

// What moves is the smaller of the cartridges carried and the free places among six. With 2 loaded
// and 10 carried, 4 places are free, so 4 move and the result is 6 and 6.
class MagazineReload : public Firearm, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(MagazineReload, MovesExactlyTheCartridgesCarriedThatFit) {
  const ReloadCase& c = GetParam();
  gun().mag = c.mag;
  inventory().ammoShotgun = c.carried;
  input().Tap(Control::Of(Key::R));
  RunTo(0.1);
  // With nothing carried or no room, the reload must not even start.
  EXPECT_EQ(gun().reloading, c.carried > 0 && c.mag < 6) << c.name;
  RunTo(2.5);  // the reload clip has called LoadMag
  EXPECT_EQ(gun().mag, c.magAfter) << c.name;
  EXPECT_EQ(inventory().ammoShotgun, c.carriedAfter) << c.name;
  EXPECT_FALSE(gun().reloading) << c.name;
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoInventory), std::to_string(c.carriedAfter)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MagazineReload,
                         ::testing::Values(ReloadCase{"two carried four missing", 2, 2, 4, 0},
                                           ReloadCase{"more carried than missing", 2, 10, 6, 6},
                                           ReloadCase{"none carried", 2, 0, 2, 0},
                                           ReloadCase{"already full", 6, 3, 6, 3}),
                         [](const auto& info) {
                           // GoogleTest accepts no spaces in the name of a parameterized test, so
                           // they become underscores.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(Firearm, AShellByShellReloadStopsTheMomentTheTriggerIsPulled) {
  gun().loadType = ReloadType::Single;
  // The gun's load type and the animator's flag are separate and must agree: one sets how
  // cartridges are counted, the other which clips play.
  animator().SetBool("singleReload", true);
  gun().mag = 0;
  inventory().ammoShotgun = 5;
  input().Tap(Control::Of(Key::R));
  // Each pass moves one cartridge: after two, the magazine goes from 0 to 2 and the inventory from
  // 5 to 3.
  RunTo(1.6);  // two passes of the shell clip
  EXPECT_TRUE(gun().reloading);
  EXPECT_EQ(gun().mag, 2);
  EXPECT_EQ(inventory().ammoShotgun, 3);
  EXPECT_EQ(Plays("gun_shell_in"), 2) << "the insert sound comes before each cartridge";
  // A full pull must end the reload within a single frame. The run on to 3 s then gives a shell
  // still on its way time to show up in the count.
  input().SetAxis(10, 1);
  engine->Step(kFrame);
  EXPECT_FALSE(gun().reloading);
  input().SetAxis(10, 0);
  RunTo(3);
  EXPECT_EQ(inventory().ammoShotgun, 3) << "no cartridge loaded after the pull";
}

// With 5 of 6 loaded there is room for one cartridge. The 1.6 s would allow two passes, so a
// reload that failed to stop would show.
TEST_F(Firearm, AShellByShellReloadEndsWhenTheMagazineIsFull) {
  gun().loadType = ReloadType::Single;
  animator().SetBool("singleReload", true);
  gun().mag = 5;
  inventory().ammoShotgun = 5;
  input().Tap(Control::Of(Key::R));
  RunTo(1.6);
  EXPECT_EQ(gun().mag, 6);
  EXPECT_EQ(inventory().ammoShotgun, 4);
  EXPECT_FALSE(gun().reloading);
}

// Two calls with one cartridge left: the first takes it, the second must leave 0.
TEST_F(Firearm, TheRemoveAmmoCallbackNeverTakesTheCountBelowZero) {
  inventory().ammoShotgun = 1;
  gun().RemoveAmmo();
  gun().RemoveAmmo();
  EXPECT_EQ(inventory().ammoShotgun, 0);
}

// The tag alone is enough for the ray to record the object, but damage also needs the enemy's
// component. Without it DamageByTag returns false and the shot still spends its round.
TEST_F(Firearm, TheRayRecordsWhatItHitAndAnAlienWithoutItsComponentTakesNothing) {
  SceneObject& alien = Block("Alien", "Alien", 10);
  input().Tap(Fire());
  RunTo(0.1);
  EXPECT_EQ(gun().target.get(), &alien);
  EXPECT_EQ(gun().targetTag, "Alien");
  EXPECT_EQ(gun().mag, 5) << "the shot completes";
  EXPECT_EQ(Plays("gun_shot"), 1);
  EXPECT_FALSE(DamageByTag(&alien, 40, {kAlienTag}));
}

// The alien at 10 carries its component and would be a valid target. The wall at 5 is nearer, and
// the ray keeps the nearest hit.
TEST_F(Firearm, AWallInFrontHidesTheAlienBehindIt) {
  SceneObject& wall = Block("Wall", "Untagged", 5);
  Block("Alien", "Alien", 10).AddComponent<Alien_Patrol_00>();
  input().Tap(Fire());
  RunTo(0.1);
  EXPECT_EQ(gun().target.get(), &wall);
  EXPECT_EQ(gun().targetTag, "Untagged");
}

struct TagCase {
  const char* tag;
  bool firearm;  // the firearm's shot hurts it
  bool missile;  // the missile hurts it
  bool plasma;   // the plasma ball hurts it
};

// Who is hurt by what, with the enemy's component on the object hit.
TEST_F(Firearm, EachWeaponHurtsTheTagsItNames) {
  // One row per tag, with the component added below to match. Untagged gets none and must be
  // refused by every list.
  constexpr TagCase kCases[] = {
      {"Alien", true, true, false},      {"Stalker", true, true, true},
      {"Boss", false, true, true},       {"SubBoss", false, true, false},
      {"Untagged", false, false, false},
  };
  for (const TagCase& c : kCases) {
    SceneObject& o = engine->CreateObject(std::string("Target") + c.tag);
    o.SetTag(c.tag);
    if (o.CompareTag("Alien")) o.AddComponent<Alien_Patrol_00>();
    if (o.CompareTag("Stalker")) o.AddComponent<Stalker_Patrol_00>();
    if (o.CompareTag("Boss")) o.AddComponent<Zarn_Patrol_00>();
    if (o.CompareTag("SubBoss")) o.AddComponent<Zarn_Patrol_02>();
    // The tag lists are written out here rather than taken from a fired weapon, so a change to a
    // weapon's list has to be repeated by hand. Boss, for instance, is missing from this first
    // list but present in the next two, giving false, true, true.
    EXPECT_EQ(DamageByTag(&o, 40, {kAlienTag, kPropTag, kStalkerTag}), c.firearm) << c.tag;
    EXPECT_EQ(DamageByTag(&o, 40, {kStalkerTag, kBossTag, kSubBossTag, kAlienTag}), c.missile)
        << c.tag;
    EXPECT_EQ(DamageByTag(&o, 40, {kStalkerTag, kBossTag}), c.plasma) << c.tag;
  }
}

}  // namespace
}  // namespace zarn::testing
