// The abductions on their timelines, stepped at 60 frames per second from
// the moment the abduction object starts: the lift, the mover handing over
// to the capsule, the arrival in the saucer's volume and what follows it.
#include "saucers/Abduction.h"
#include "SaucerFixture.h"
#include "ads/Admob.h"
#include "menus/Menu_Game.h"
#include "platform/physics/BoxCollider.h"
#include "saucers/AbductionEnd.h"

namespace zarn::testing {
namespace {

constexpr float kVolumeHeight = 60;  // the saucer's volume spans 58..62 m

class Abductions : public SaucerGame {
 protected:
  void SetUp() override {
    SaucerGame::SetUp();
    menu().Menu_Active = true;
    se().noSpawnZarn = true;
    object(12).SetActive(true);
    ambient().Play();
    death().SetPlayer(ObjectRef(&rig()));
  }
  [[nodiscard]] Menu_Game& menu() const { return *FindWithTag<Menu_Game>("Menu"); }
  [[nodiscard]] AudioSource& ambient() const { return *object(12).GetComponent<AudioSource>(); }
  [[nodiscard]] bool Black() const { return fade().isShowing; }
  // Steps until the player is in the saucer; the game time of the arrival.
  template <class A>
  double Arrival(const A& abduction) {
    EXPECT_TRUE(StepUntil([&] { return abduction.abducted; }, 30));
    return Now();
  }
};

// The lift begins 4 s after the abduction starts and the pause menu goes
// with it; 3 s later the mover is off, the capsule on and the abduction's
// song plays. The player rises at the abduction's speed into the volume.
TEST_F(Abductions, TheLiftStartsAtFourAndTheMoverGoesAtSeven) {
  SceneObject& saucer = Spawn("Abduction0", {0, kVolumeHeight, 0});
  auto& abduction = Of<Abduction>(saucer);
  RunTo(4 - 2 * kFrame);
  EXPECT_FALSE(abduction.kidnaping);
  EXPECT_TRUE(menu().Menu_Active);
  EXPECT_FLOAT_EQ(rig().position().y, 0);
  RunTo(4 + kFrame / 2);
  EXPECT_TRUE(abduction.kidnaping);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(5 + kFrame / 2);
  EXPECT_NEAR(rig().position().y, 10, 10 * 1.5 * kFrame) << "10 m a second";

  RunTo(7 - 2 * kFrame);
  EXPECT_TRUE(mover().enabled());
  EXPECT_FALSE(capsule().enabled());
  EXPECT_EQ(SongPlays(10), 0);
  RunTo(7 + 2 * kFrame);
  EXPECT_FALSE(mover().enabled());
  EXPECT_TRUE(capsule().enabled()) << "so that the volume still sees the player";
  RunTo(8.2);
  EXPECT_EQ(SongPlays(10), 1) << "after the music's own fade-in";

  // Feet at 56.2 m put the capsule's top into the volume's floor at 58 m.
  const double arrival = Arrival(abduction);
  EXPECT_NEAR(arrival, 4 + 56.2 / 10, 0.1);
  EXPECT_FALSE(menu().Menu_Active);
}

// In the saucer: black at once, the song out, the respawn zone free and the
// ambience stopped; the ship comes at 5 s (its video fades in a second
// later) and the abduction is gone at 7 s without moving the player
// anywhere. The pause menu stays off throughout.
TEST_F(Abductions, IdZeroGoesBlackAndIsRemovedSevenSecondsLaterWithoutATeleport) {
  SceneObject& saucer = Spawn("Abduction0", {0, kVolumeHeight, 0});
  ObjectRef self = ObjectRef(&saucer);
  auto& abduction = Of<Abduction>(saucer);
  Arrival(abduction);
  Mark();
  EXPECT_FALSE(se().noSpawnZarn);
  engine->Step(kFrame);
  engine->Step(kFrame);
  EXPECT_TRUE(Black());
  EXPECT_FALSE(ambient().isPlaying());

  RunTo(6 - 2 * kFrame);
  EXPECT_TRUE(Black()) << "until the ship's cinematic shows its video";
  RunTo(7 - 2 * kFrame);
  EXPECT_TRUE(self);
  const Vec3 before = rig().position();
  RunTo(7 + 2 * kFrame);
  EXPECT_FALSE(self) << "removed 7 s after the arrival";
  EXPECT_GT(rig().position().y, before.y - 1e-3) << "not put down anywhere";
  EXPECT_NEAR(rig().position().x, 0, 1e-4);
  RunTo(20);
  EXPECT_FALSE(menu().Menu_Active) << "nothing here gives the pause menu back";
  EXPECT_FALSE(Black()) << "the ship's video from 1 s after it came";
  EXPECT_EQ(engine->faultCount(), 0);
}

// With id 1 the player is put down at respawn point 7 6 s after the arrival
// and the director takes over: the mover back, walking only. The lift goes
// on until the abduction is removed a second later.
TEST_F(Abductions, IdOneTeleportsToPointSevenAndHandsOverAtSix) {
  SceneObject& saucer = Spawn("Abduction1", {0, kVolumeHeight, 0});
  auto& abduction = Of<Abduction>(saucer);
  Arrival(abduction);
  Mark();
  const Vec3 point7 = death().positions.at(7)->position();
  RunTo(6 - 2 * kFrame);
  EXPECT_GT(glm::distance(rig().position(), point7), 10);
  EXPECT_FALSE(mover().enabled());
  RunTo(6 + 2 * kFrame);
  const Vec3 offset = rig().position() - point7;
  EXPECT_LT(glm::length(Vec3(offset.x, 0, offset.z)), 1e-3f);
  EXPECT_GE(offset.y, 0);
  EXPECT_LT(offset.y, 3 * 10 * kFrame) << "a frame or two of the lift since";
  EXPECT_TRUE(mover().enabled()) << "EventsAfterAbduction01";
  EXPECT_FALSE(capsule().enabled());
  EXPECT_FALSE(fpc().jumpAtc);
  EXPECT_FALSE(fpc().runAtc);
}

// The arrival happens once, and only for the player.
TEST_F(Abductions, OnlyThePlayersFirstEntryCounts) {
  SceneObject& saucer = Spawn("Abduction0", {0, kVolumeHeight, 0});
  auto& abduction = Of<Abduction>(saucer);
  SceneObject& stray = engine->CreateObject("Stray");
  auto& strayBox = stray.AddComponent<BoxCollider>();
  abduction.OnTriggerEnter(strayBox);
  EXPECT_FALSE(abduction.abducted);
  EXPECT_TRUE(se().noSpawnZarn);

  abduction.OnTriggerEnter(capsule());
  EXPECT_TRUE(abduction.abducted);
  EXPECT_FALSE(se().noSpawnZarn);
  se().noSpawnZarn = true;
  abduction.OnTriggerEnter(capsule());
  EXPECT_TRUE(se().noSpawnZarn) << "the second entry changes nothing";
}

// The final abduction waits for its trigger event; then the player rises
// from the next frame and loses the mover 1 s later. In the saucer: black,
// the interstitial, and the panels at 3-8, 9-14 and 15-20 s; the restart
// at 23 s.
TEST_F(Abductions, TheFinalOneShowsThreePanelsAndRestartsAtTwentyThree) {
  SceneObject& saucer = Spawn("FinalAbduction", {0, kVolumeHeight, 0});
  auto& abduction = Of<AbductionEnd>(saucer);
  RunTo(10);
  EXPECT_FALSE(abduction.kidnaping) << "nothing before StartAbduction";
  EXPECT_FLOAT_EQ(rig().position().y, 0);

  Mark();
  abduction.StartAbduction();
  engine->Step(kFrame);
  EXPECT_TRUE(abduction.kidnaping);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(1 - 2 * kFrame);
  EXPECT_TRUE(mover().enabled());
  RunTo(1 + 2 * kFrame);
  EXPECT_FALSE(mover().enabled());
  EXPECT_TRUE(capsule().enabled());

  const int adsBefore = OnGM<Admob>().showRequests;
  Arrival(abduction);
  Mark();
  EXPECT_TRUE(Black()) << "at once";
  EXPECT_EQ(OnGM<Admob>().showRequests, adsBefore + 1);

  ExpectCreditPanelsFrom(3);
  const ObjectRef oldGM = FindWithTag("GM");
  RunTo(23 - 2 * kFrame);
  EXPECT_TRUE(oldGM);
  EXPECT_FALSE(menu().Menu_Active);
  RunTo(23 + 2 * kFrame);
  EXPECT_FALSE(oldGM) << "the game restarted";
  EXPECT_FALSE(engine->scenes().IsLoaded("Island"));
}

}  // namespace
}  // namespace zarn::testing
