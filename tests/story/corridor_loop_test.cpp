// The hotel corridor's loop: triggers 0 to 5 and door 0 through the
// director's evCount 0 to 10, walked as a player walks it.
#include "StoryFixture.h"
#include "player/FPSPlayer.h"

namespace zarn::testing {
namespace {

class Corridor : public StoryGame {
 protected:
  // Forward from the start room to the far end: every loop crosses 4, 3,
  // 1, the alien room's 5 and the far end's 2, in that order.
  void WalkToFarEnd() {
    for (const char* t : {"T4", "T3", "T1", "T5", "T2"}) {
      Enter(t);
      Run(0.1);
    }
  }
  // Through door 0 and round by the return passage to the return point.
  void WalkRound() {
    Run(0.1);
    returnedAt = Now();
    Enter("T0");
    Run(0.1);
  }
  double returnedAt = 0;
  [[nodiscard]] bool DoorClosedByReturn() {
    return !Door("Door0").isOpen && !Anim("/Door0", "isOpen") && Anim("/Door0", "isClosing");
  }
};

// What each loop leaves behind, by the counter it is walked at.
struct Stage {
  int evCount;
  bool opensOnArrival;  // door 0 opens at the first use at the far end
  int t4, t3, t5;       // tr_ev of triggers 4, 3 and 5 after the loop
  int emitters;         // the corridor's o4 and o5 after the return: 1 on, 0 off
  int song;             // a song the return point starts (-1: none)
};
constexpr Stage kStages[] = {
    {0, true, 1, 0, 0, 1, -1},  {1, false, 1, 1, 0, 1, -1}, {2, true, 2, 1, 0, 0, 0},
    {3, true, 3, 1, 0, 1, -1},  {4, false, 3, 2, 1, 0, -1}, {5, true, 3, 2, 1, 1, -1},
    {6, true, 4, 2, 1, 0, 7},   {7, true, 5, 2, 1, 0, 13},  {8, false, 5, 2, 1, 0, -1},
    {9, false, 5, 2, 1, 0, -1},
};

TEST_F(Corridor, TheLoopPlaysStageByStageFromZeroToTen) {
  const bool counts = DirectorCounts();
  for (const Stage& s : kStages) {
    SCOPED_TRACE("evCount " + std::to_string(s.evCount));
    if (counts)
      ASSERT_EQ(se().evCount, s.evCount) << "raised by the last return";
    else
      se().evCount = s.evCount;  // where EventCount leaves it, while the director is a skeleton

    const int songsBefore = s.song >= 0 ? Song(s.song) : 0;
    WalkToFarEnd();
    EXPECT_TRUE(se().endWalk) << "the far end was reached";
    const int opened = Plays("door_open");
    const int refused = Plays("door_locked");
    Use("Door0");
    EXPECT_EQ(Door("Door0").isOpen, s.opensOnArrival);
    EXPECT_EQ(Plays("door_open"), opened + (s.opensOnArrival ? 1 : 0));
    EXPECT_EQ(Plays("door_locked"), refused + (s.opensOnArrival ? 0 : 1));

    switch (s.evCount) {
      case 1:  // locked until the player has walked back past trigger 3
        Enter("T1");
        EXPECT_FALSE(se().endWalk) << "the walk back cleared the far end";
        Enter("T3");
        EXPECT_TRUE(Story(5).activeSelf());
        EXPECT_FALSE(Obj("/Painting").activeSelf());
        EXPECT_TRUE(Obj("/PaintingTorn").activeSelf());
        EXPECT_EQ(Sfx(0), 1);
        Run(3.1);
        EXPECT_EQ(Song(2), 1) << "music 2 after 2 s (and the music's 1 s ramp)";
        Enter("T3");
        Enter("T1");
        Enter("T2");
        Use("Door0");
        EXPECT_TRUE(Door("Door0").isOpen);
        break;
      case 4:  // locked until the alien event is over
        EXPECT_FALSE(Door("Door1").isOpen) << "trigger 5 closed the alien room";
        // The alien event itself is the director's: it ends it.
        se().alien_event = {true, true, true};
        Use("Door1");
        EXPECT_TRUE(Door("Door1").isOpen) << "the alien room opens again after the event";
        Use("Door0");
        EXPECT_TRUE(Door("Door0").isOpen);
        break;
      case 6:  // a story event left the alien room open: the return shuts it
        Door("Door1").OpenDoorQuickly();
        break;
      case 8: {  // blocked for 60 s from the last return, whatever the counter does
        const double blockedAt = returnedAt;
        EXPECT_TRUE(Door("Door0").block);
        RunTo(blockedAt + 60 - 0.1);
        Use("Door0");
        EXPECT_FALSE(Door("Door0").isOpen);
        RunTo(blockedAt + 60 + 2 * kFrame);
        EXPECT_FALSE(Door("Door0").block);
        Use("Door0");
        EXPECT_TRUE(Door("Door0").isOpen);
        break;
      }
      case 9: {  // the ambush: once, then locked until the aliens are dealt with
        EXPECT_TRUE(Door("RoomDoor").isOpen) << "the aliens come through the start room";
        EXPECT_TRUE(Playing("/Alarm"));
        EXPECT_TRUE(Obj("/AmbushLight").activeSelf());
        EXPECT_EQ(Door("Door0").evDoors, 1);
        Use("Door0");
        EXPECT_FALSE(Door("Door0").isOpen);
        Run(3);
        EXPECT_EQ(Song(3), 1) << "no second ambush";
        se().evs[3] = true;  // the camera holder's DestroyAliens sets it
        Use("Door0");
        EXPECT_TRUE(Door("Door0").isOpen);
        break;
      }
      default:
        break;
    }

    const int closes = Plays("door_close");
    WalkRound();
    EXPECT_TRUE(Trigger("T0").endWalk) << "the return point saw the far end";
    EXPECT_FALSE(se().endWalk);
    EXPECT_TRUE(DoorClosedByReturn());
    EXPECT_EQ(Plays("door_close"), closes + 1);
    EXPECT_EQ(Trigger("T4").tr_ev, s.t4);
    EXPECT_EQ(Trigger("T3").tr_ev, s.t3);
    EXPECT_EQ(Trigger("T5").tr_ev, s.t5);
    EXPECT_EQ(Trigger("T2").tr_ev, s.evCount >= 1 ? 1 : 0);
    EXPECT_EQ(Playing("/TV"), s.emitters == 1);
    EXPECT_EQ(Playing("/Radio"), s.emitters == 1);
    if (s.song >= 0) {
      Run(1.6);  // its delay and the music's ramp
      EXPECT_EQ(Song(s.song), songsBefore + 1);
    }
    switch (s.evCount) {
      case 0:
        EXPECT_FALSE(Door("RoomDoor").isOpen) << "trigger 4 shut the start room";
        break;
      case 1:
        Run(0.1);
        EXPECT_TRUE(StoryGone(5));
        EXPECT_TRUE(StoryGone(6));
        break;
      case 4:
      case 6:
        EXPECT_FALSE(Door("Door1").isOpen) << "snapped shut";
        break;
      case 7:
        EXPECT_FALSE(Story(30).activeSelf()) << "trigger 4: the window changes";
        EXPECT_TRUE(Story(31).activeSelf());
        EXPECT_TRUE(StoryGone(32));
        EXPECT_TRUE(Story(26).activeSelf());
        EXPECT_TRUE(Door("Door0").block);
        EXPECT_EQ(Sfx(43), 1);
        RunTo(returnedAt + 5 + 2 * kFrame);
        EXPECT_EQ(Sfx(33), 1) << "sound 33 5 s after the return";
        break;
      case 8:
        EXPECT_EQ(Sfx(43), 2);
        Run(0.1);
        EXPECT_TRUE(StoryGone(26));
        break;
      case 9:
        EXPECT_TRUE(Obj("/CrossGate").activeSelf());
        break;
      default:
        break;
    }
  }
  if (!counts) se().evCount = 10;
  ASSERT_EQ(se().evCount, 10);
  EXPECT_TRUE(Door("RoomDoor").isOpen) << "left open by the ambush";
  WalkToFarEnd();
  EXPECT_FALSE(Door("RoomDoor").isOpen) << "trigger 4 snaps it shut";
  const int refused = Plays("door_locked");
  Use("Door0");
  EXPECT_FALSE(Door("Door0").isOpen) << "the prologue is over";
  EXPECT_EQ(Plays("door_locked"), refused + 1);
}

TEST_F(Corridor, TheJumpScareTakesTheViewForFiveSeconds) {
  se().evCount = 6;
  Trigger("T4").tr_ev = 3;
  Enter("T4");
  EXPECT_TRUE(Obj("/Figure").activeSelf());
  EXPECT_EQ(look().target, ObjectRef(&Obj("/Figure/Face")));
  EXPECT_FALSE(look().block);
  EXPECT_EQ(fpc().m_WalkSpeed, 0);
  EXPECT_EQ(Sfx(19), 1);
  Run(0.05);
  EXPECT_FALSE(OnGM<FPSPlayer>().activo);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(5 - kFrame);
  EXPECT_FALSE(OnGM<FPSPlayer>().activo);
  EXPECT_FALSE(Gone("/Figure"));
  RunTo(5 + 3 * kFrame);
  EXPECT_TRUE(OnGM<FPSPlayer>().activo);
  EXPECT_TRUE(menu().Menu_Active);
  EXPECT_TRUE(look().block);
  EXPECT_FALSE(look().target);
  EXPECT_EQ(fpc().m_WalkSpeed, 2);
  EXPECT_EQ(fpc().m_RunSpeed, 7.2f);
  EXPECT_TRUE(Gone("/Figure"));
}

TEST_F(Corridor, WalkingBackDownTheCorridorCountsNothing) {
  Enter("T2");
  Use("Door0");
  ASSERT_TRUE(Door("Door0").isOpen);
  // Back down the corridor instead of through the door: trigger 1 first.
  Enter("T1");
  Run(0.1);
  Enter("T0");
  EXPECT_FALSE(Trigger("T0").endWalk);
  EXPECT_TRUE(Door("Door0").isOpen) << "the return point did not act";
  // Entering the return point again without the far end changes nothing.
  Enter("T0");
  EXPECT_FALSE(Trigger("T0").endWalk);
  EXPECT_FALSE(se().endWalk);
  EXPECT_TRUE(Door("Door0").isOpen);
  if (DirectorCounts()) {
    EXPECT_EQ(se().evCount, 0);
  }
}

TEST_F(Corridor, OnlyTheWayRoundRaisesTheCounter) {
  if (!DirectorCounts()) GTEST_SKIP() << "the counter waits for the director's EventCount";
  Enter("T2");
  Use("Door0");
  Enter("T0");
  EXPECT_EQ(se().evCount, 1);
  EXPECT_EQ(Trigger("T0").evCount, 0) << "the entry worked on its copy";
  Enter("T0");
  EXPECT_EQ(se().evCount, 1);
  Enter("T2");
  Enter("T1");  // the walk back at 1 acts on nothing but clears the far end
  Enter("T0");
  EXPECT_EQ(se().evCount, 1);
}

TEST_F(Corridor, HotelDoorRefusesEveryUseWhileBlocked) {
  se().alien_event = {true, true, true};
  se().evs[3] = true;
  Trigger("T3").tr_ev = 1;
  for (int count = 0; count <= 10; ++count) {
    SCOPED_TRACE(count);
    se().evCount = count;
    Door("Door0").block = true;
    const int refused = Plays("door_locked");
    Use("Door0");
    EXPECT_FALSE(Door("Door0").isOpen);
    EXPECT_EQ(Plays("door_locked"), refused + 1);
  }
}

TEST_F(Corridor, SkippedPrologueLeavesTheHotelDoorLocked) {
  se().SkipPrologue();
  se().evCount = 10;  // where SkipPrologue leaves it (set here while it is a skeleton)
  for (int i = 0; i < 3; ++i) {
    Enter("T2");
    Use("Door0");
    EXPECT_FALSE(Door("Door0").isOpen);
  }
  EXPECT_EQ(Plays("door_locked"), 3);
  EXPECT_EQ(Plays("door_open"), 0);
}

}  // namespace
}  // namespace zarn::testing
