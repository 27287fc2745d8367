// The island's story sequences on their timelines, stepped at 60 frames
// per second from the moment each is called.
#include "DirectorFixture.h"
#include "enemies/SpawnObj.h"
#include "hud/MissionWaypoint.h"
#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/VolumetricLight.h"
#include "player/Linterna.h"
#include "story/Doors.h"

namespace zarn::testing {
namespace {

class Sequences : public DirectorGame {
 protected:
  [[nodiscard]] Menu_Game& menu() const { return *FindWithTag<Menu_Game>("Menu"); }
  [[nodiscard]] ObjectRef waypointTarget() const {
    return FindWithTag<MissionWaypoint>("MainCamera")->target;
  }
  [[nodiscard]] bool Clearing() const { return fade().isInTransition && !fade().isShowing; }
  [[nodiscard]] int Plays(int effect) const {
    return audio().PlayCount(effects().sounds.at(static_cast<std::size_t>(effect))->name);
  }
  // Control and the pause menu with the player, as play leaves them.
  void InPlay() {
    OnGM<FPSPlayer>().ATCPlayer(true);
    menu().Menu_Active = true;
  }
};

// Each runs once: the second call finds its flag set and leaves the player
// as it is.
TEST_F(Sequences, SaucerEpisodesActOnceAndRefuseTheSecondCall) {
  struct Case {
    const char* name;
    void (Scene_Events::*call)();
    bool Scene_Events::*flag;
  };
  const Case cases[] = {{"FirstZarn", &Scene_Events::FirstZarn, &Scene_Events::firstZarn},
                        {"SecondZarn", &Scene_Events::SecondZarn, &Scene_Events::secondZarn},
                        {"ThirdZarn", &Scene_Events::ThirdZarn, &Scene_Events::thirdZarn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fpc().StopMovement(2, 7.2f);
    (se().*c.call)();
    EXPECT_TRUE(se().*c.flag);
    EXPECT_EQ(fpc().m_WalkSpeed, 0) << "frozen";
    EXPECT_EQ(fpc().m_RunSpeed, 0);
    fpc().StopMovement(2, 7.2f);
    death().respawnPos = death().positions[5];
    (se().*c.call)();
    EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2) << "the second call does nothing";
    EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 7.2f);
    EXPECT_EQ(death().respawnPos, death().positions[5]);
  }
}

// The antenna's trigger sets antena_ev itself just before the call: the
// sequence still runs.
TEST_F(Sequences, TheAntennaRunsAfterItsTriggerSetTheFlag) {
  se().antena_ev = true;
  se().EventoAntena();
  EXPECT_TRUE(object(19).activeSelf());
  EXPECT_TRUE(object(21).activeSelf());
  EXPECT_TRUE(object(19).GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(se().noSpawnZarn);
  engine->Step(kFrame);
  EXPECT_FALSE(se().objects[18]) << "the dead panel is gone";
  RunTo(5 + 2 * kFrame);
  EXPECT_EQ(waypointTarget(), FindWithTag<MissionWaypoint>("MainCamera")->positions[5]);
}

// After FirstZarn the player gets movement, view, menu and skills back at
// 11 s through the routines alone; control itself stays off.
TEST_F(Sequences, FirstZarnGivesMovementBackAtElevenButNeverControl) {
  InPlay();
  SceneObject& saucer = engine->CreateObject("Saucer");  // the spawner's copy stands in
  saucer.SetTag("Zarn");
  saucer.SetPosition({20, 60, 40});
  se().FirstZarn();
  engine->Step(kFrame);
  EXPECT_FALSE(InControl()) << "taken at once";
  EXPECT_FALSE(menu().Menu_Active);
  EXPECT_FALSE(fpc().jumpAtc);

  RunTo(5 - 2 * kFrame);
  EXPECT_TRUE(look().block);
  RunTo(5 + 2 * kFrame);
  EXPECT_EQ(look().target, ObjectRef(&saucer)) << "the view locks on the saucer";
  EXPECT_FALSE(look().block);
  EXPECT_FALSE(fpc().rotCamera);
  EXPECT_FALSE(fpc().enabled());

  RunTo(11 - 2 * kFrame);
  EXPECT_EQ(fpc().m_WalkSpeed, 0);
  EXPECT_EQ(fpc().m_RunSpeed, 0);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(11 + 2 * kFrame);
  // ATCPlayerMove(11, 2, 7) and StopLookAT(11) expire in the same frame and
  // act in the order they were started: the run speed ends at 7.2.
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 7.2f);
  EXPECT_TRUE(fpc().enabled());
  EXPECT_TRUE(fpc().rotCamera);
  EXPECT_TRUE(fpc().jumpAtc);
  EXPECT_TRUE(fpc().runAtc);
  EXPECT_FALSE(look().target);
  EXPECT_TRUE(look().block);
  EXPECT_TRUE(menu().Menu_Active);
  EXPECT_EQ(death().respawnPos, death().positions[0]);
  RunTo(30);
  EXPECT_FALSE(InControl()) << "nothing in this sequence hands control back";
}

TEST_F(Sequences, FirstZarnWithoutASaucerLeavesTheViewAlone) {
  OnGM<SpawnObj>().templates.clear();  // the spawner has no saucer to send
  se().FirstZarn();
  RunTo(6);
  EXPECT_TRUE(look().block);
  EXPECT_TRUE(fpc().rotCamera);
}

// "B" does nothing for the first 6 s of the alien event, then ends it once:
// the laser sweeps the room 3 s later and the doors open 16 s after that.
TEST_F(Sequences, TheAlienEventEndsWithBOnceAfterSixSeconds) {
  se().Alien_Events(0, true);  // trigger 5
  se().Spawn(1, 1, 2);
  RunTo(2.1);
  ObjectRef alien = se().objects[2];
  ASSERT_TRUE(alien);
  ASSERT_EQ(alien->name(), "Alien00");
  auto* torch = game().objects[2]->GetComponent<Linterna>();
  torch->disable = true;  // door 1 takes the flashlight away
  Mark();
  se().AlienEvent00();
  EXPECT_TRUE(object(3).activeSelf()) << "the event's view";
  EXPECT_FALSE(rig().activeSelf());
  EXPECT_EQ(Plays(19), 1);

  for (double t : {1.0, 5.8}) {
    RunTo(t);
    PressB();
    engine->Step(kFrame);
    engine->Step(kFrame);
    EXPECT_FALSE(se().alien_event[1]) << "B at " << t << " s";
    EXPECT_FALSE(rig().activeSelf());
  }

  RunTo(6.5);
  PressB();
  engine->Step(kFrame);
  Mark();
  EXPECT_TRUE(se().alien_event[1]);
  EXPECT_TRUE(rig().activeSelf());
  EXPECT_FALSE(object(3).activeSelf());
  EXPECT_FALSE(torch->disable) << "the flashlight can be used again";
  engine->Step(kFrame);
  EXPECT_FALSE(alien) << "the alien is gone";

  PressB();  // once only
  engine->Step(kFrame);
  engine->Step(kFrame);

  SceneObject& laser = object(1);
  ObjectRef rigOfLaser = laser.parent();
  RunTo(3 - 2 * kFrame);
  EXPECT_FALSE(laser.activeSelf());
  RunTo(3 + 2 * kFrame);
  EXPECT_TRUE(laser.activeSelf());
  EXPECT_TRUE(laser.GetComponent<Animator>()->GetBool("laser"));
  EXPECT_EQ(Plays(4), 1);
  RunTo(19 - 2 * kFrame);
  EXPECT_FALSE(se().alien_event[2]);
  RunTo(19 + 2 * kFrame);
  EXPECT_TRUE(se().alien_event[2]) << "doors 0 and 1 open again";
  EXPECT_FALSE(rigOfLaser) << "the laser goes with its parent";
  RunTo(25);
  EXPECT_EQ(Plays(4), 1) << "the second B started nothing";
  EXPECT_EQ(engine->faultCount(), 0);
}

// Nothing happens on "B" while no alien event runs.
TEST_F(Sequences, BOutsideTheAlienEventDoesNothing) {
  se().atc_cancel = true;
  PressB();
  engine->Step(kFrame);
  engine->Step(kFrame);
  EXPECT_FALSE(se().alien_event[1]);
  EXPECT_TRUE(rig().activeSelf());
}

// Every destroyed battle saucer counts; the first two call the next one
// 5 s later, the third wins the battle, and a fourth changes nothing.
TEST_F(Sequences, ZarnBossesCountsPastThreeAndWinsAtTheThird) {
  struct Kill {
    int point;  // where the next saucer comes; -1: none
    int target;
    int notification;
    bool won;
  };
  const Kill kills[] = {
      {8, 1, 19, false}, {9, 12, 19, false}, {-1, 0, 13, true}, {-1, -1, -1, true}};
  se().zarnsBattle = true;
  const auto& targets = FindWithTag<MissionWaypoint>("MainCamera")->positions;
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const Kill& k = kills[n];
    const auto saucersBefore = FindAllWithTag("SubBoss").size();
    FindWithTag<MissionWaypoint>("MainCamera")->target = ObjectRef{};
    Mark();
    se().ZarnBosses();
    EXPECT_EQ(se().zarnbosess, n + 1);
    EXPECT_EQ(se().zarnsDestroyed, k.won);
    EXPECT_EQ(se().zarnsBattle, !k.won);
    EXPECT_EQ(playerState().lockWeapon, k.won);
    if (k.notification >= 0) {
      RunTo(4 + 2 * kFrame);
      EXPECT_EQ(ShownNotification(), NotificationText(0, k.notification));
    }
    RunTo(5 - 2 * kFrame);
    EXPECT_EQ(FindAllWithTag("SubBoss").size(), saucersBefore);
    RunTo(5 + 2 * kFrame);
    const auto saucers = FindAllWithTag("SubBoss");
    if (k.point >= 0) {
      ASSERT_EQ(saucers.size(), saucersBefore + 1);
      EXPECT_LT(glm::distance(saucers.back()->position(), se().positions[k.point]->position()),
                1e-3f);
    } else {
      EXPECT_EQ(saucers.size(), saucersBefore);
    }
    if (k.target >= 0)
      EXPECT_EQ(waypointTarget(), targets[k.target]);
    else
      EXPECT_FALSE(waypointTarget());
    RunTo(14);  // the notification clears
  }
}

// The prologue skipped: the scene as the prologue leaves it, the counter at
// 10 (the hotel door keeps to its last step), the texts on their times.
TEST_F(Sequences, SkipPrologueLeavesTheCounterAtTenAndTheHotelDark) {
  Scene_Events& d = se();
  playerState().PlayNoiseSound();
  d.SkipPrologue();
  EXPECT_EQ(d.evCount, 10);
  for (ObjectRef l : d.lights_hotel) EXPECT_FALSE(l->activeSelf());
  for (ObjectRef l : d.rp_hotel) EXPECT_FALSE(l->activeSelf());
  EXPECT_FALSE(object(13).activeSelf());
  EXPECT_TRUE(object(12).activeSelf());
  EXPECT_FALSE(object(34).GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(object(35).GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(rig().GetComponents<AudioSource>().at(1)->isPlaying()) << "the noise loop stops";
  EXPECT_TRUE(object(10).GetComponent<VolumetricLight>()->enabled());
  EXPECT_TRUE(fpc().jumpAtc);
  EXPECT_TRUE(fpc().runAtc);
  AudioSource& radio = *object(33).GetComponent<AudioSource>();
  EXPECT_EQ(radio.clip, effects().sounds[38]);
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_EQ(death().dCount, 1);
  EXPECT_EQ(death().respawnPos, death().positions[0]);

  const std::string ambience = object(12).GetComponent<AudioSource>()->clip->name;
  RunTo(1 - 2 * kFrame);
  EXPECT_EQ(audio().PlayCount(ambience), 0);
  RunTo(1 + 2 * kFrame);
  EXPECT_EQ(audio().PlayCount(ambience), 1);
  RunTo(4 + 2 * kFrame);
  EXPECT_EQ(ShownSubtitle(), SubtitleText(0, 36));
  RunTo(8 + 2 * kFrame);
  EXPECT_EQ(ShownNotification(), NotificationText(0, 0));
  EXPECT_EQ(waypointTarget(), FindWithTag<MissionWaypoint>("MainCamera")->positions[0]);
  RunTo(12 + 2 * kFrame);
  EXPECT_EQ(ShownSubtitle(), SubtitleText(0, 6));
  EXPECT_EQ(d.evCount, 10);
}

// The returns from the cut scenes share their start: the player object back
// at 2 s, the screen clearing from 2.5 s, control at 4 s.
TEST_F(Sequences, ReturnsFromCutScenesGiveThePlayerBackOnOneSchedule) {
  struct Case {
    const char* name;
    void (Scene_Events::*call)();
  };
  const Case cases[] = {{"EndCinematic00", &Scene_Events::EndCinematic00},
                        {"EndCinematic01", &Scene_Events::EndCinematic01},
                        {"EndCinematic02", &Scene_Events::EndCinematic02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnGM<FPSPlayer>().ATCPlayer(false);
    rig().SetActive(false);  // the cut scene's start took it away
    fade().CustomeFade(true, 0.1f);
    RunTo(1);
    Mark();
    (se().*c.call)();
    RunTo(2 - 2 * kFrame);
    EXPECT_FALSE(rig().activeSelf());
    RunTo(2 + 2 * kFrame);
    EXPECT_TRUE(rig().activeSelf());
    EXPECT_FALSE(Clearing());
    RunTo(2.5 + 2 * kFrame);
    EXPECT_TRUE(Clearing());
    RunTo(4 - 2 * kFrame);
    EXPECT_FALSE(InControl());
    RunTo(4 + 2 * kFrame);
    EXPECT_TRUE(InControl());
    RunTo(8);
  }
}

// After the saucers' flight the battle begins with the first battle saucer
// over the helipad at 5 s.
TEST_F(Sequences, EndCinematic02StartsTheBattle) {
  menu().Menu_Active = false;
  playerState().lockWeapon = true;
  se().EndCinematic02();
  EXPECT_TRUE(se().zarnsBattle);
  EXPECT_TRUE(se().noSpawnZarn);
  EXPECT_TRUE(menu().Menu_Active);
  EXPECT_FALSE(playerState().lockWeapon);
  RunTo(5 - 2 * kFrame);
  EXPECT_TRUE(FindAllWithTag("SubBoss").empty());
  RunTo(5 + 2 * kFrame);
  const auto saucers = FindAllWithTag("SubBoss");
  ASSERT_EQ(saucers.size(), 1u);
  EXPECT_LT(glm::distance(saucers[0]->position(), se().positions[7]->position()), 1e-3f);
  EXPECT_EQ(ShownNotification(), NotificationText(0, 18));
}

// Back from the abduction's cut scene at the clearing: the pause menu at
// 6 s, control at 9 s.
TEST_F(Sequences, AfterTheFirstAbductionTheRigIsBackAtTheClearing) {
  OnGM<FPSPlayer>().ATCPlayer(false);
  menu().Menu_Active = false;
  death().player = FindWithTag("Player");
  se().EventsAfterAbduction00();
  EXPECT_LT(glm::distance(rig().position(), death().positions[3]->position()), 1e-3f);
  EXPECT_TRUE(object(17).activeSelf());
  EXPECT_TRUE(object(23).activeSelf());
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 7.2f);
  RunTo(6 - 2 * kFrame);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(6 + 2 * kFrame);
  EXPECT_TRUE(menu().Menu_Active);
  RunTo(9 - 2 * kFrame);
  EXPECT_FALSE(InControl());
  RunTo(9 + 2 * kFrame);
  EXPECT_TRUE(InControl());
  RunTo(10 + 2 * kFrame);
  EXPECT_EQ(ShownNotification(), NotificationText(0, 2));
}

// The boss down: its door opens and trigger 27 may run.
TEST_F(Sequences, TheBossDeathOpensTheBossAreaDoor) {
  Doors& door = *object(24).GetComponent<Doors>();
  Animator& anim = *object(24).GetComponent<Animator>();
  door.isOpen = true;  // trigger 22 opened it
  se().zarn_boss = true;
  se().Door_17(false);  // the rocket launcher taken
  EXPECT_FALSE(anim.GetBool("isOpen"));
  EXPECT_TRUE(anim.GetBool("isClosing"));
  EXPECT_TRUE(door.isOpen) << "closing leaves isOpen as it was";
  door.isOpen = false;
  se().BossDeadEvent();
  EXPECT_TRUE(door.isOpen);
  EXPECT_TRUE(anim.GetBool("isOpen"));
  EXPECT_EQ(audio().PlayCount(door.sounds[0]->name), 1);
  EXPECT_FALSE(se().zarn_boss);
  EXPECT_TRUE(se().bossZarn);
}

}  // namespace
}  // namespace zarn::testing
