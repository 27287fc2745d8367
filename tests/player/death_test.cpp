// The death handlers on the real base scene: the shared timeline at its
// times, the island's first-death continuation and respawn fix-ups, the
// retry with the checkpoint's cartridges, the house's handler without the
// weapons, and the laboratory's adverts, HUD and chase by section.
#include <cmath>
#include <string>
#include <vector>

#include "../weapons/WeaponsFixture.h"
#include "ads/Admob.h"
#include "enemies/SpawnObj.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/VolumetricLight.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/Death_Event_SH.h"
#include "story/Doors.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::testing {
namespace {

// The highest story index these tests touch is 40, so the director needs 41 objects, 0 to 40; with
// fewer, `Story(40)` throws.
constexpr int kDirectorObjects = 41;

// How far the heading of `q` is from `yaw` degrees, in 0..180.
float OffYaw(const Quat& q, float yaw) {
  const Vec3 f = q * Vec3(0, 0, 1);
  // Adding 540 keeps the sum positive, because `fmod` keeps the sign of its first argument, and
  // the result folds into -180 to 180. A heading of 179 against a yaw of -179 gives 898, then 178
  // after the modulo and -2 after the subtraction: 2 degrees apart, not 358.
  const float d = std::fmod(glm::degrees(std::atan2(f.x, f.z)) - yaw + 540.0f, 360.0f) - 180.0f;
  return std::abs(d);
}

class Death : public WeaponGame {
 protected:
  [[nodiscard]] Death_Event& island() const { return OnGM<Death_Event>(); }
  [[nodiscard]] FPSPlayer& fps() const { return OnGM<FPSPlayer>(); }
  [[nodiscard]] SceneObject& RespawnPoint() const { return *island().respawnPos; }
  [[nodiscard]] Animator& camAnimator() const {
    return *FindWithTag("CamHolder")->GetComponent<Animator>();
  }
  [[nodiscard]] Menu_Game& menu() const { return *FindWithTag<Menu_Game>("Menu"); }

  // The island's director on "SME" with every story object it names, as
  // the island start-up hands it to the handler.
  Scene_Events& IslandDirector() {
    SceneObject& sme = engine->CreateObject("SME");
    sme.SetTag("SME");
    auto& director = sme.AddComponent<Scene_Events>();
    // Both lists are filled in the same order, so `Story(i)` is the object the handler finds at
    // `objects[i]`.
    for (int i = 0; i < kDirectorObjects; ++i) {
      SceneObject& o = engine->CreateObject("Story" + std::to_string(i));
      director.objects.push_back(&o);
      story_.push_back(&o);
    }
    Story(10).AddComponent<VolumetricLight>().SetEnabled(false);
    Story(9).AddComponent<Doors>();  // the hotel's front door, opened by the first death
    for (int i : {12, 33}) {
      // Neither emitter may start by itself, since the tests read `isPlaying` to see when the
      // handler starts it. Number 33 also gets a clip that the first death must replace.
      auto& emitter = Story(i).AddComponent<AudioSource>();
      emitter.playOnAwake = false;
      emitter.SetClip("player_noise_loop");
    }
    // The opposite of what the first death leaves.
    for (int i : {12, 30, 36, 40}) Story(i).SetActive(false);
    engine->Step(kFrame);
    island().SaveSceneManager();
    return director;
  }
  [[nodiscard]] SceneObject& Story(int i) const { return *story_.at(static_cast<std::size_t>(i)); }

  SceneObject& Tagged(const std::string& name, const std::string& tag) {
    SceneObject& o = engine->CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  // A death from now: the mark is its t = 0.
  void Die(int times = 1) {
    // `RunTo` times count from this mark. The hits follow with no step between them, so `Die(2)`
    // lands both in one frame.
    Mark();
    for (int i = 0; i < times; ++i) player().TakeDamage(1000);
  }

  std::vector<SceneObject*> story_;
};

// Many events are checked from both sides, 0.05 s before and after: no wake breath at 2.65 and one
// at 2.75 puts it near 2.7 s. `RunTo` moves one clock forward, so new checks must go in at their
// place in time.
TEST_F(Death, TheTimelineRunsAtItsTimes) {
  IslandDirector();
  ArmFirearm();
  // Away from the respawn point, so that the move at 8.2 s shows; at 8.15 s the body must still be
  // here.
  rig().SetPosition({5, 0, 5});
  engine->Step(kFrame);
  ASSERT_TRUE(fps().activo);
  Die();
  EXPECT_EQ(island().dCount, 1);
  EXPECT_FALSE(player().alive);
  EXPECT_FALSE(fps().activo) << "control goes at once";
  EXPECT_FALSE(player().lockWeapon);
  EXPECT_FALSE(menu().Menu_Active);
  EXPECT_TRUE(camAnimator().GetBool("death"));
  EXPECT_TRUE(headbob().block);

  RunTo(0.55);
  EXPECT_EQ(control().cur, 0) << "the weapon is put away";
  EXPECT_EQ(Plays("sfx_23_heartbeat"), 1);
  RunTo(2.65);
  EXPECT_EQ(Plays("sfx_14_wake_breath"), 0);
  RunTo(2.75);
  EXPECT_EQ(Plays("sfx_14_wake_breath"), 1);

  RunTo(5.95);
  EXPECT_FALSE(fade().isShowing && fade().isInTransition);
  RunTo(6.05);
  EXPECT_TRUE(fade().isShowing) << "to black at 6 s over 1 s";

  RunTo(7.15);
  EXPECT_FALSE(camAnimator().GetBool("recover"));
  RunTo(7.25);
  EXPECT_TRUE(camAnimator().GetBool("recover"));
  EXPECT_FALSE(camAnimator().GetBool("death"));

  RunTo(8.15);
  EXPECT_FALSE(player().alive);
  EXPECT_NEAR(glm::distance(rig().position(), Vec3(5, 0, 5)), 0, 0.05f);
  RunTo(8.25);
  EXPECT_TRUE(player().alive);
  EXPECT_NEAR(glm::distance(rig().position(), RespawnPoint().position()), 0, 0.05f);
  EXPECT_TRUE(menu().Menu_Active);
  EXPECT_TRUE(fpc().jumpAtc);
  EXPECT_TRUE(fpc().runAtc);
  RunTo(8.55);
  EXPECT_EQ(control().cur, 1) << "the weapon comes back 0.3 s after the respawn";

  RunTo(9.15);
  EXPECT_FALSE(fps().activo);
  EXPECT_TRUE(headbob().block);
  RunTo(9.25);
  EXPECT_TRUE(fps().activo) << "control back at 9.2 s";
  EXPECT_FALSE(headbob().block);

  RunTo(10.15);
  EXPECT_TRUE(fade().isShowing);
  RunTo(10.25);
  EXPECT_FALSE(fade().isShowing) << "the fade in starts at 10.2 s";
  RunTo(10.8);
  EXPECT_FALSE(fade().isInTransition);
  EXPECT_LE(fade().transition, 0) << "clear by 10.7 s";
}

// The first hit clears `alive`, which makes the second count for nothing. The flag comes back at
// 8.2 s, a second before control does, so the hit at 8.3 s starts a new death while the old
// timeline is still running.
TEST_F(Death, TwoLethalHitsInOneFrameCountOneDeath) {
  Die(2);
  EXPECT_EQ(island().dCount, 1);
  RunTo(0.2);
  EXPECT_EQ(Plays("sfx_23_heartbeat"), 1);
  RunTo(6);
  player().TakeDamage(1000);
  EXPECT_EQ(island().dCount, 1) << "still dead: ignored";
  RunTo(8.3);
  player().TakeDamage(1000);
  EXPECT_EQ(island().dCount, 2) << "alive again: the next hit is a death";
}

TEST_F(Death, TheHuntersGoAtNineSecondsAndTwo) {
  Tagged("Alien", "Alien");
  Tagged("Shot", "ProjectileAlien");
  Tagged("Stalker", "Stalker");
  // A reference turns false once its object is destroyed, so each dropship can be followed by
  // itself. A search by tag would not tell which of the two is left.
  const ObjectRef zarn0 = &Tagged("Zarn0", "Zarn");
  const ObjectRef zarn1 = &Tagged("Zarn1", "Zarn");
  Die();
  RunTo(9.15);
  EXPECT_TRUE(FindWithTag("Alien"));
  EXPECT_TRUE(FindWithTag("Stalker"));
  RunTo(9.25);
  EXPECT_FALSE(FindWithTag("Alien"));
  EXPECT_FALSE(FindWithTag("ProjectileAlien"));
  EXPECT_FALSE(FindWithTag("Stalker"));
  EXPECT_FALSE(zarn0) << "the first dropship";
  EXPECT_TRUE(zarn1) << "both sweeps of the frame find the same first one";
}

TEST_F(Death, TheFirstDeathOnTheIslandContinuesTheStoryAndSaves) {
  IslandDirector();
  player().PlayNoiseSound();
  Die();
  RunTo(7.15);
  EXPECT_FALSE(PlayerPrefs::HasKey("save1"));
  RunTo(7.25);
  EXPECT_EQ(PlayerPrefs::GetInt("save1"), 1);
  EXPECT_TRUE(Story(10).GetComponent<VolumetricLight>()->enabled()) << "light at the door";
  // Objects 13, 31 and 37 began active and 12, 30 and 36 inactive, so these checks pass only if
  // the continuation changed them.
  EXPECT_FALSE(Story(13).activeSelf());
  EXPECT_TRUE(Story(12).activeSelf());
  EXPECT_TRUE(Story(30).activeSelf());
  EXPECT_TRUE(Story(36).activeSelf());
  EXPECT_FALSE(Story(31).activeSelf());
  EXPECT_FALSE(Story(37).activeSelf());
  auto* radio = Story(33).GetComponent<AudioSource>();
  ASSERT_TRUE(radio->clip);
  EXPECT_EQ(radio->clip->name, "sfx_38_effect");
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_FALSE(player().au.at(1)->isPlaying()) << "the noise loop stops";
  EXPECT_FALSE(Story(12).GetComponent<AudioSource>()->isPlaying());
  RunTo(8.25);
  EXPECT_TRUE(Story(12).GetComponent<AudioSource>()->isPlaying()) << "the ambience 1 s later";
  // The delays count from the continuation at 7.2 s and not from the death: 7.2 + 4 = 11.2 for the
  // subtitle, 7.2 + 8 = 15.2 for the objective.
  RunTo(11.25);
  EXPECT_NE(subtitles().subtitle->text(), "") << "subtitle 36 after 4 s";
  RunTo(15.25);
  EXPECT_TRUE(notifications().notificationBox->activeSelf()) << "objective 0 after 8 s";
}

TEST_F(Death, TheSecondDeathDoesNotRunTheContinuationAgain) {
  IslandDirector();
  Die();
  RunTo(11);
  // Wipes the save and turns objects 30 and 31 against what the first death left; a second
  // continuation would write `save1` again and turn them back.
  PlayerPrefs::DeleteAll();
  Story(30).SetActive(false);
  Story(31).SetActive(true);
  Die();
  RunTo(11);
  EXPECT_EQ(island().dCount, 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("save1"));
  EXPECT_FALSE(Story(30).activeSelf());
  EXPECT_TRUE(Story(31).activeSelf());
}

// `deaths` is how many times the player dies before the facing is read, `point` goes into the
// director beforehand, and `yaw` is the expected heading in degrees.
struct FacingCase {
  const char* name;
  int deaths;
  int point;
  float yaw;
};

class Facing : public Death, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, AfterTheRespawnTheViewTurnsByTheDirectorsPoint) {
  const FacingCase& c = GetParam();
  IslandDirector().point = c.point;
  for (int i = 0; i < c.deaths; ++i) {
    Die();
    // Past the return of control at 9.2 s, so the next round's hit finds a living player.
    RunTo(9.5);
  }
  // The look keeps a target rotation of its own and turns the body from it, so a respawn that
  // turned the body alone would be undone at the next look step.
  EXPECT_LT(OffYaw(fpc().m_MouseLook.m_CharacterTargetRot, c.yaw), 0.01f) << c.name;
  EXPECT_LT(OffYaw(rig().rotation(), c.yaw), 0.01f) << c.name << ": the body follows";
}

// With `point` at 0 the first death faces 0 and the second -65; a `point` of 1 brings the second
// back to 0.
INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         ::testing::Values(FacingCase{"first death", 1, 0, 0},
                                           FacingCase{"second before the cabin", 2, 0, -65},
                                           FacingCase{"second after the cabin", 2, 1, 0}),
                         [](const auto& info) {
                           // GoogleTest accepts no spaces in a test name, hence the underscores.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(Death, TheRetryGivesBackTheCartridgesAndTheMagazineOfTheLastCheckpoint) {
  ArmFirearm();
  inventory().ammoShotgun = 4;
  // The checkpoint holds 4 spare cartridges and a magazine of 6. Afterwards the spares go to 9 and
  // two shots bring the magazine to 4, so the restore has to lower one number and raise the other.
  inventory().SaveTempAmmo(gun().mag);
  inventory().ammoShotgun = 9;
  input().Tap(Control::Mouse(0));
  RunFor(0.3);
  input().Tap(Control::Mouse(0));
  RunFor(0.3);
  // Confirms that both taps fired; otherwise the magazine could read 6 at the end without a
  // restore.
  ASSERT_EQ(gun().mag, 4);
  Die();
  RunTo(8.25);
  EXPECT_EQ(inventory().ammoShotgun, 4);
  EXPECT_EQ(gun().mag, 6);
  RunTo(8.55);
  EXPECT_TRUE(ammoContainer().activeSelf());
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoWeapon), "6");
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoInventory), "4");
}

TEST_F(Death, ARespawnDuringTheBossFightPutsTheFightBack) {
  IslandDirector().zarn_boss = true;
  const ObjectRef boss = &Tagged("Boss", "Boss");
  Die();
  RunTo(8.15);
  EXPECT_TRUE(boss);
  RunTo(8.25);
  EXPECT_FALSE(boss);
  RunTo(12);
  // The respawn at 8.2 s plus 2.5 s makes 10.7 s, so 12 s leaves room to spare.
  EXPECT_EQ(Plays("song_08"), 1) << "the fight's music after 2.5 s";
}

TEST_F(Death, ARespawnDuringTheSaucerBattleStartsItOver) {
  Scene_Events& director = IslandDirector();
  director.zarnsBattle = true;
  // Not zero, so that the reset shows. Two saucers are set out because the sweep must take both,
  // unlike the dropships, of which one stays.
  director.zarnbosess = 2;
  Tagged("Saucer0", "SubBoss");
  Tagged("Saucer1", "SubBoss");
  Die();
  RunTo(8.25);
  EXPECT_FALSE(FindWithTag("SubBoss"));
  EXPECT_EQ(director.zarnbosess, 0);
  RunTo(15.5);
  EXPECT_EQ(Plays("song_16"), 1);
}

TEST_F(Death, ARespawnBeforeTowerOneLaysItsToolOutAgain) {
  Scene_Events& director = IslandDirector();
  // Sets the stage the respawn acts on: `evs[5]` set, slot 2 held and tower 1 still off. The slot
  // is then emptied and object 40, hidden by `IslandDirector`, is shown.
  director.evs.at(5) = true;
  inventory().items.at(2) = true;
  Die();
  RunTo(8.25);
  EXPECT_FALSE(inventory().items.at(2));
  EXPECT_TRUE(Story(40).activeSelf());
}

TEST_F(Death, WithTowerOneOnTheRespawnLeavesTheToolAlone) {
  Scene_Events& director = IslandDirector();
  director.evs.at(5) = true;
  // The one difference from the test before: with tower 1 on, slot 2 stays filled and object 40
  // stays hidden.
  game().atc_towers.at(1) = true;
  inventory().items.at(2) = true;
  Die();
  RunTo(8.25);
  EXPECT_TRUE(inventory().items.at(2));
  EXPECT_FALSE(Story(40).activeSelf());
}

// ---- the house ----

class HouseDeath : public Death {
 protected:
  void SetUp() override {
    Death::SetUp();
    // The player's `id` picks the handler that runs a death: 1 is the house's, 2 the laboratory's.
    // The test below confirms it by the two `dCount` values, 1 here and 0 for the island.
    player().id = 1;
    house().SetPlayer(&rig());
    house().SetRespawnPosition(0);  // on the floor
  }
  [[nodiscard]] Death_Event_SH& house() const { return OnGM<Death_Event_SH>(); }
};

TEST_F(HouseDeath, TheWeaponStaysAndNothingIsGivenBack) {
  ArmFirearm();
  // Saves a magazine of 0 while the gun holds 6; a restore like the island's would therefore show
  // as an empty magazine at the end.
  inventory().SaveTempAmmo(0);
  inventory().ammoShotgun = 3;
  Tagged("Stalker", "Stalker");
  Tagged("Alien", "Alien");
  Die();
  EXPECT_EQ(house().dCount, 1);
  EXPECT_EQ(island().dCount, 0);
  RunTo(1);
  EXPECT_EQ(control().cur, 1) << "no weapon removal in the house";
  RunTo(8.25);
  EXPECT_NEAR(glm::distance(rig().position(), house().respawnPos->position()), 0, 0.05f);
  RunTo(9.5);
  EXPECT_EQ(inventory().ammoShotgun, 3) << "no cartridges restored";
  EXPECT_EQ(gun().mag, 6);
  EXPECT_FALSE(FindWithTag("Alien"));
  EXPECT_TRUE(FindWithTag("Stalker")) << "the house clears no stalkers";
  EXPECT_LT(OffYaw(rig().rotation(), 0), 0.01f);
}

// ---- the laboratory ----

class LabDeath : public Death {
 protected:
  void SetUp() override {
    Death::SetUp();
    player().id = 2;
    lab().SetPlayer(&rig());
    SceneObject& sme = engine->CreateObject("SME");
    sme.SetTag("SME");
    director = &sme.AddComponent<Scene_Events_Lab>();
    spawner = &sme.AddComponent<SpawnObj>();
    engine->Step(kFrame);
  }
  [[nodiscard]] Death_Event_Lab& lab() const { return OnGM<Death_Event_Lab>(); }
  Scene_Events_Lab* director = nullptr;
  SpawnObj* spawner = nullptr;
};

TEST_F(LabDeath, TheRespawnPointStartsAtPointZero) {
  EXPECT_EQ(lab().respawnPos, lab().positions.at(0));
}

TEST_F(LabDeath, AdvertsComeOnTheSecondFourthSixthAndEighthDeathsOnly) {
  director->firstSection = true;  // no chase to spawn
  // Requests may have been made before the first death, so the total is judged by its growth.
  const int before = OnGM<Admob>().showRequests;
  std::vector<int> shownAt;
  for (int death = 1; death <= 10; ++death) {
    const int seen = OnGM<Admob>().showRequests;
    Die();
    RunTo(6.95);
    EXPECT_EQ(OnGM<Admob>().showRequests, seen) << "death " << death << ": not before 7 s";
    // Lets the death play out: the player is alive again from 8.2 s, so the next round's hit
    // counts. Ten rounds also show that the even rhythm ends, as the tenth death brings no advert.
    RunTo(10.8);
    if (OnGM<Admob>().showRequests > seen) shownAt.push_back(death);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(OnGM<Admob>().showRequests - before, 4);
  EXPECT_EQ(lab().dCount, 10);
}

TEST_F(LabDeath, TheTouchControlsHideWhileDeadAndTheChaseFlagOpensAgain) {
  director->firstSection = true;
  director->events.at(10) = true;
  // Shown by hand first, so that hiding them at the death and bringing them back at 8.2 s can both
  // be seen.
  for (ObjectRef c : ui().controls) c->SetActive(true);
  ArmFirearm();
  Die();
  for (ObjectRef c : ui().controls) EXPECT_FALSE(c->activeSelf());
  RunTo(1);
  EXPECT_EQ(control().cur, 1) << "no weapon removal in the laboratory";
  EXPECT_EQ(Plays("sfx_55_wake_gasp"), 1);
  EXPECT_EQ(Plays("sfx_23_heartbeat"), 0);
  RunTo(7.25);
  EXPECT_FALSE(director->events.at(10));
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2.3f);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 5);
  RunTo(8.25);
  for (ObjectRef c : ui().controls) EXPECT_TRUE(c->activeSelf());
}

struct SectionCase {
  const char* name;
  bool first, second, third;
  float yaw;
  bool chase;  // the chase song comes back
};

class LabSection : public LabDeath, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(LabSection, TheRespawnTurnsThePlayerByTheSectionReached) {
  const SectionCase& c = GetParam();
  director->firstSection = c.first;
  director->secondSection = c.second;
  director->thirdSection = c.third;
  Die();
  RunTo(10.15);
  RunTo(10.5);
  EXPECT_LT(OffYaw(fpc().m_MouseLook.m_CharacterTargetRot, c.yaw), 0.01f) << c.name;
  EXPECT_LT(OffYaw(rig().rotation(), c.yaw), 0.01f) << c.name;
  RunTo(12.5);
  EXPECT_EQ(Plays("song_22"), c.chase ? 1 : 0) << c.name;
}

// The furthest flag decides: the first two give -90, the third as well gives 90, the first alone 0
// and none 180. The chase song returns with no flag set and with exactly the first two.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabSection,
    ::testing::Values(SectionCase{"before the first section", false, false, false, 180, true},
                      SectionCase{"in the second section", true, true, false, -90, true},
                      SectionCase{"past the third section", true, true, true, 90, false},
                      SectionCase{"between the first and second", true, false, false, 0, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The chasing alien of template 0 appears at spawn point 0 when the player
// is back before the first section.
TEST_F(LabDeath, ARespawnBeforeTheFirstSectionSpawnsEnemyGroupZero) {
  SceneObject& alien = engine->CreateObject("ChaserTemplate");
  alien.SetActive(false);
  SceneObject& point = engine->CreateObject("SpawnPoint0");
  point.SetPosition({3, 0, 7});
  // Entry 0 of both lists is the pair used: the template gives the enemy and the point gives its
  // place. The point lies off the origin, so an enemy left at a default position there would miss
  // the tolerance.
  spawner->templates = {&alien};
  spawner->positions = {&point};
  Die();
  RunTo(10.15);
  EXPECT_FALSE(spawner->go);
  RunTo(10.3);
  ASSERT_TRUE(spawner->go);
  EXPECT_NEAR(glm::distance(spawner->go->position(), point.position()), 0, 1e-3);
}

}  // namespace
}  // namespace zarn::testing
