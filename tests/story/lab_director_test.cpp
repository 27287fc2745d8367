// The laboratory's director on its timelines, stepped at 60 frames per
// second from the moment each operation is called.
#include "LabFixture.h"
#include "ads/Admob.h"
#include "hud/NotificationTexts.h"

namespace zarn::testing {
namespace {

using LabDirector = LabGame;

// RestoreUI leaves the camera view (1) and record (8) buttons alone, in
// either state; ATCControls switches all nine.
TEST_F(LabDirector, RestoreUISkipsTheCameraButtonsAndATCControlsSwitchesAll) {
  struct Case {
    const char* name;
    std::vector<bool> before;
    bool val;
    bool routine;  // ATCControls(0, val) instead of RestoreUI(val)
    std::vector<bool> after;
  };
  const std::vector<bool> all(9, true), none(9, false);
  const Case cases[] = {
      {"RestoreUI off",
       all,
       false,
       false,
       {false, true, false, false, false, false, false, false, true}},
      {"RestoreUI on", none, true, false, {true, false, true, true, true, true, true, true, false}},
      {"ATCControls off", all, false, true, none},
      {"ATCControls on", none, true, true, all},
  };
  // Both ways of switching share one check. ATCControls is a routine, so even with a delay of 0
  // its result is read only after the frame stepped below; RestoreUI gets the same frame. Starting
  // from none, RestoreUI(true) leaves entries 1 and 8 false and turns the other seven on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetControls(c.before);
    if (c.routine)
      sel().StartRoutine(sel().ATCControls(0, c.val));
    else
      sel().RestoreUI(c.val);
    engine->Step(kFrame);
    EXPECT_EQ(Controls(), c.after);
  }
}

// From the scene's arrival: the set-up at 1.5 s, the screen clearing from
// 2 s, the objective at 6.5 s for 7 s, control and the pause menu at 5.5 s.
TEST_F(LabDirector, TheChapterStartsOnItsTimeline) {
  // Each mark is bracketed two frames either side: at 60 frames per second 1.5 s is checked near
  // 1.467 and 1.533. A step that came early fails the first look, one that came late or not at all
  // fails the second.
  RunTo(1.5 - 2 * kFrame);
  EXPECT_FALSE(sel().player);
  EXPECT_FALSE(game().objects.at(14)->activeSelf());
  RunTo(1.5 + 2 * kFrame);
  EXPECT_EQ(sel().player, FindWithTag("Player"));
  EXPECT_EQ(OnGM<FPSPlayer>().player, sel().player);
  EXPECT_TRUE(game().objects.at(14)->activeSelf());
  EXPECT_TRUE(sel().player->GetComponent<Player>()->atc_Crouch);
  EXPECT_TRUE(ui().controls.at(0)->activeSelf());
  EXPECT_FALSE(Clearing());
  RunTo(2 + 2 * kFrame);
  EXPECT_TRUE(Clearing());
  RunTo(5.5 - 2 * kFrame);
  EXPECT_FALSE(InControl());
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(5.5 + 2 * kFrame);
  EXPECT_TRUE(InControl());
  EXPECT_TRUE(menu().Menu_Active);
  RunTo(6.5 - 2 * kFrame);
  EXPECT_EQ(notifications().notification->text(), "");
  RunTo(6.5 + 2 * kFrame);
  EXPECT_EQ(notifications().notification->text(), NotificationText(0, 20));
  // Shown at 6.5 s and held for 7 s, the objective has to be cleared by 13.5 s.
  RunTo(13.5 + 2 * kFrame);
  EXPECT_EQ(notifications().notification->text(), "");
  EXPECT_EQ(engine->faultCount(), 0);
}

// Down by the lift and back by the return button, each from its call.
TEST_F(LabDirector, TheUndergroundRoundTripRunsOnItsTimers) {
  // Past 5.5 s, where the start-up hands over control and the pause menu, so that it cannot hand
  // them over in the middle of the trip.
  RunTo(6);
  InPlay();
  // Set on beforehand, so that finding it off after the call shows the trip itself cleared it.
  fpc().runAtc = true;
  const int ads = OnGM<Admob>().showRequests;
  // The times given to RunTo count from the latest Mark: 0.3 below means 0.3 s after the lift is
  // called, not after the scene's arrival.
  Mark();
  sel().TeleportToUndeground();
  EXPECT_FALSE(InControl());
  EXPECT_FALSE(menu().Menu_Active);
  EXPECT_FALSE(fpc().runAtc);
  auto& death = OnGM<Death_Event_Lab>();
  // The respawn place is already changed when the call returns; no frame has been stepped yet.
  EXPECT_EQ(death.respawnPos, death.positions.at(2));
  engine->Step(kFrame);
  EXPECT_EQ(Controls(), std::vector<bool>(9, false));
  RunTo(0.3 - 2 * kFrame);
  EXPECT_FALSE(Darkening());
  RunTo(0.3 + 2 * kFrame);
  EXPECT_TRUE(Darkening());
  RunTo(2 - 2 * kFrame);
  EXPECT_FALSE(SceneManager::IsLoading("Undeground"));
  RunTo(2 + 2 * kFrame);
  // The load may finish within the two-frame margin, so either state proves that it was asked for.
  EXPECT_TRUE(SceneManager::IsLoading("Undeground") || SceneManager::IsLoaded("Undeground"));
  RunTo(2.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Undeground"));
  EXPECT_EQ(OnGM<Admob>().showRequests, ads + 1) << "the advert is asked for on the way down";

  RunTo(10);
  InPlay();
  death.SetRespawnPosition(3);  // as the underground's start-up does
  // Taken before the call, because the reference turns false once its object is destroyed. The
  // destruction is seen only after a frame, hence the step before the check.
  ObjectRef props = object(28);
  Mark();
  sel().TeleportToLab();
  EXPECT_FALSE(InControl());
  EXPECT_FALSE(menu().Menu_Active);
  EXPECT_TRUE(On<Doors>(19).block);
  EXPECT_TRUE(On<AudioSource>(26).isPlaying());
  EXPECT_FLOAT_EQ(On<AudioSource>(26).volume, 0.2f);
  engine->Step(kFrame);
  EXPECT_FALSE(props) << "the underground's props go";
  EXPECT_EQ(Controls(), std::vector<bool>(9, false));
  RunTo(2 - 2 * kFrame);
  EXPECT_FALSE(sel().events[8]);
  RunTo(2 + 2 * kFrame);
  EXPECT_TRUE(sel().events[8]);
  auto& island = OnGM<Death_Event>();
  EXPECT_EQ(island.player->position(), island.positions.at(13)->position())
      << "back at the laboratory's return point";
  // Place 13 replaces the 3 set just before the return, so the check cannot pass on a value left
  // from the way down.
  EXPECT_EQ(death.respawnPos, death.positions.at(13))
      << "a death after the return comes back here, not in the shaft that is going";
  // The order matters: the player is moved at 2 s while the underground is still loaded, and the
  // scene goes afterwards. Six frames are allowed past 2.5 s for the unload to finish.
  EXPECT_TRUE(SceneManager::IsLoaded("Undeground"));
  RunTo(2.5 + 6 * kFrame);
  EXPECT_FALSE(SceneManager::IsLoaded("Undeground"));
  RunTo(3 - 2 * kFrame);
  EXPECT_FALSE(InControl());
  RunTo(3 + 2 * kFrame);
  EXPECT_TRUE(InControl());
  EXPECT_TRUE(menu().Menu_Active);
  // Control is back at 3 s, but the touch controls stay hidden and the screen does not start
  // clearing until 5 s.
  RunTo(5 - 2 * kFrame);
  EXPECT_FALSE(Clearing());
  EXPECT_EQ(Controls(), std::vector<bool>(9, false));
  RunTo(5 + 2 * kFrame);
  EXPECT_TRUE(Clearing());
  EXPECT_EQ(Controls(), std::vector<bool>(9, true));
  EXPECT_EQ(OnGM<Admob>().showRequests, ads + 2);
}

// The delirium after the eighth symbol: the orphanage at once, the voices
// at 22 s and 60 s, the way out and running at 100 s.
TEST_F(LabDirector, TheDeliriumRunsOneHundredSeconds) {
  RunTo(6);
  // Off before the call, so that finding it on at 100 s can be put down to the end of the
  // delirium.
  fpc().runAtc = false;
  Mark();
  sel().EventsAfterSymbol8();
  EXPECT_TRUE(SceneManager::IsLoading("Orfanato"));
  // Counted after the call as a baseline; the check at 22 s then asks for exactly one more play.
  const int voice = audio().PlayCount("lab_delirium_voice");
  RunTo(22 - 2 * kFrame);
  EXPECT_EQ(Plays(61), 0);
  EXPECT_EQ(audio().PlayCount("lab_delirium_voice"), voice);
  RunTo(22 + 2 * kFrame);
  EXPECT_EQ(Plays(61), 1);
  EXPECT_EQ(audio().PlayCount("lab_delirium_voice"), voice + 1);
  RunTo(60 - 2 * kFrame);
  EXPECT_EQ(Plays(63), 0);
  RunTo(60 + 2 * kFrame);
  EXPECT_EQ(Plays(63), 1);
  RunTo(100 - 2 * kFrame);
  EXPECT_TRUE(On<Doors>(25).block);
  EXPECT_FALSE(fpc().runAtc);
  RunTo(100 + 2 * kFrame);
  EXPECT_FALSE(On<Doors>(25).block);
  EXPECT_TRUE(fpc().runAtc);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 6);
}

// The second island 2 s after the call, the laboratory gone 4 s after that.
TEST_F(LabDirector, TheSecondIslandComesAndTheLaboratoryGoes) {
  // Called before the test steps any frame, so the times below count from the call without a Mark.
  sel().TeleportPlayerToIsland2();
  RunTo(2 - 2 * kFrame);
  EXPECT_FALSE(SceneManager::IsLoading("Island2"));
  RunTo(2.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Island2"));
  // 2 s to the load plus 4 s more makes 6 s. The laboratory must outlast the island's arrival, so
  // both scenes are loaded together for a while.
  RunTo(6 - 2 * kFrame);
  EXPECT_TRUE(SceneManager::IsLoaded("Lab"));
  RunTo(6 + 6 * kFrame);
  EXPECT_FALSE(SceneManager::IsLoaded("Lab"));
  EXPECT_TRUE(SceneManager::IsLoaded("Island2"));
}

// Each panel stays up for 5 s and the next follows a second later: the first shows from 10 to 15
// s, the second from 16 to 21 s, the third from 22 to 27 s. The restart comes at 30 s.
TEST_F(LabDirector, CreditsAtTenSixteenAndTwentyTwoThenTheRestart) {
  // The old object is held by reference because a search by tag after the restart could find its
  // successor.
  const ObjectRef oldGM = FindWithTag("GM");
  std::vector<ObjectRef> panels;
  for (int i : {9, 10, 11}) panels.push_back(game().objects.at(static_cast<std::size_t>(i)));
  sel().ShowCredits();
  const double shown[] = {10, 16, 22};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RunTo(shown[i] - 2 * kFrame);
    EXPECT_FALSE(panels[i]->activeSelf());
    RunTo(shown[i] + 2 * kFrame);
    EXPECT_TRUE(panels[i]->activeSelf());
    RunTo(shown[i] + 5 + 2 * kFrame);
    EXPECT_FALSE(panels[i]->activeSelf());
  }
  RunTo(30 - 2 * kFrame);
  EXPECT_TRUE(oldGM);
  RunTo(30 + 2 * kFrame);
  EXPECT_FALSE(oldGM) << "the game restarted";
}

// Opening removes the seal and raises elev00 and elev01; closing lowers those two and raises
// elev02 and elev03. The seal needs a frame to go, while the animator flags after closing are read
// at once.
TEST_F(LabDirector, TheElevatorOpensAndCloses) {
  ObjectRef seal = object(15);
  sel().OpenDoorsElevtaor();
  engine->Step(kFrame);
  EXPECT_FALSE(seal);
  EXPECT_TRUE(On<Animator>(10).GetBool("elev00"));
  EXPECT_TRUE(On<Animator>(11).GetBool("elev01"));
  sel().CloseDoorsElevtaor();
  EXPECT_FALSE(On<Animator>(10).GetBool("elev00"));
  EXPECT_TRUE(On<Animator>(10).GetBool("elev02"));
  EXPECT_FALSE(On<Animator>(11).GetBool("elev01"));
  EXPECT_TRUE(On<Animator>(11).GetBool("elev03"));
}

// Both block flags are set within the call, as no frame is stepped before they are read.
TEST_F(LabDirector, TheLaboratoryDoorsShutAndStayShut) {
  sel().CloseDoorsLab();
  EXPECT_TRUE(On<Doors>(0).block);
  EXPECT_TRUE(On<Doors>(1).block);
}

// The radio 2 s after the call; the aliens go after their delay, and a
// recorded symbol with no alien left sends nobody and faults nothing.
TEST_F(LabDirector, RadioAliensAndTheCheckOfARecordedSymbol) {
  ObjectRef guard = SceneManager::GetSceneByName("Lab")->FindTemplate("Guard");
  Instantiate(guard, Vec3{0, 0, -390}, Quat(1, 0, 0, 0));
  Instantiate(guard, Vec3{2, 0, -390}, Quat(1, 0, 0, 0));
  // Stepped before the Mark, so that this frame does not count towards the delays below.
  engine->Step(kFrame);
  ASSERT_EQ(FindAllWithTag("Alien").size(), 2u);
  Mark();
  sel().PlayRadio();
  // Started together with the radio, so one clock serves both: the aliens go at 1 s, the argument
  // given here, and the radio is still silent until 2 s.
  sel().KillAliens(1);
  RunTo(1 - 2 * kFrame);
  EXPECT_EQ(FindAllWithTag("Alien").size(), 2u);
  RunTo(1 + 2 * kFrame);
  EXPECT_TRUE(FindAllWithTag("Alien").empty());
  EXPECT_FALSE(On<AudioSource>(29).isPlaying());
  RunTo(2 + 2 * kFrame);
  EXPECT_TRUE(On<AudioSource>(29).isPlaying());
  // Taken just before the call, so that only faults raised by the check with no alien left are
  // counted.
  const int faults = engine->faultCount();
  sel().EventAfterSymbolRecorded(object(12));
  engine->Step(kFrame);
  EXPECT_EQ(engine->faultCount(), faults);
}

}  // namespace
}  // namespace zarn::testing
