// The house's and the woods' small scripts: the house directors' operations,
// the woods' credits, the self-removing music cue, the scene start, the dog's
// saucer, the rising creature and the fire by the player.
#include "HouseFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "story/Dog_Event.h"
#include "story/Event00.h"
#include "story/Events_SS2.h"
#include "story/Fire_ATC.h"
#include "story/Larva_Ev.h"
#include "story/SEM2.h"
#include "story/SEM3.h"
#include "story/SMWoods.h"

namespace zarn::testing {
namespace {

// --- The house directors --------------------------------------------------------

constexpr const char* kHouse = R"({"objects": [
  {"name": "SME", "tag": "SME", "components": [
    {"type": "SEM2", "objects": ["/Dog", null, "/Shadow"],
     "positionsRes": ["/Res0", "/Res1"], "player": "Base:/Players/Player0"}]},
  {"name": "Helper", "components": [{"type": "SEM3", "positionsRes": ["/Res1"]}]},
  {"name": "Dog", "active": false},
  {"name": "Shadow"},
  {"name": "Res0", "position": [3, 0, 4], "rotation": [0, 90, 0]},
  {"name": "Res1", "position": [-6, 0, 2], "rotation": [0, -45, 0]}
]})";

using HouseDirectors = HouseScripts;

TEST_F(HouseDirectors, FirstEventShowsTheFirstStoryObjectAndRaisesTheFirstFlag) {
  Add("SofiaHouse", kHouse);
  SEM2& sem2 = On<SEM2>("SME");
  EXPECT_EQ(sem2.events, std::vector<bool>(4, false));
  sem2.FirstEvent();
  EXPECT_TRUE(Named("Dog").activeSelf());
  EXPECT_EQ(sem2.events, (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(Named("Shadow").activeSelf()) << "entry 2 is the objects' business, not FirstEvent's";
}

// The respawn point is only chosen by SetRespawnPosition; SetPlayerPosition
// moves the player there, and either director does it with its own points.
TEST_F(HouseDirectors, TheChosenRespawnPointIsWhereSetPlayerPositionPutsThePlayer) {
  Add("SofiaHouse", kHouse);
  SEM2& sem2 = On<SEM2>("SME");
  const Vec3 before = Player().position();
  sem2.SetPlayerPosition();
  EXPECT_EQ(Player().position(), before) << "no point chosen yet: nothing moves";
  sem2.SetRespawnPosition(0);
  EXPECT_EQ(Player().position(), before) << "choosing does not move";
  sem2.SetPlayerPosition();
  EXPECT_NEAR(glm::distance(Player().position(), Vec3(3, 0, 4)), 0, 1e-4);
  EXPECT_NEAR(Player().eulerAngles().y, 90, 1e-3);

  SEM3& sem3 = On<SEM3>("Helper");
  sem3.player = FindWithTag("Player");
  sem3.SetRespawnPosition(0);
  sem3.SetPlayerPosition();
  EXPECT_NEAR(glm::distance(Player().position(), Vec3(-6, 0, 2)), 0, 1e-4);

  // A point the scene does not list stops that call and keeps the last one.
  EXPECT_THROW(sem2.SetRespawnPosition(7), GameFault);
  EXPECT_EQ(sem2.respawnPos, FindByName("Res0"));
}

// The way out through the gate: control goes at once, the screen is black
// after 1 s, then the woods come in and the house and its wing go, so that
// the woods' director is the one "SME" left.
TEST_F(HouseDirectors, GoToWoodsSwapsTheHouseForTheWoodsBehindTheBlack) {
  OnGM<FPSPlayer>().ATCPlayer(true);
  Add("SofiaHouse", kHouse);
  loader().Load("Top_Right");
  RunTo(0.5);
  ASSERT_TRUE(engine->scenes().IsLoaded("Top_Right"));
  Mark();
  On<SEM3>("Helper").GoToWoods();
  EXPECT_FALSE(InControl());
  engine->Step(kFrame);
  EXPECT_TRUE(fade().isInTransition);
  EXPECT_TRUE(fade().isShowing);
  RunTo(1.1);
  EXPECT_FALSE(engine->scenes().IsLoaded("Woods"));
  EXPECT_TRUE(engine->scenes().IsLoaded("SofiaHouse"));
  RunTo(1.8);
  EXPECT_TRUE(engine->scenes().IsLoaded("Woods"));
  EXPECT_FALSE(engine->scenes().IsLoaded("SofiaHouse"));
  EXPECT_FALSE(engine->scenes().IsLoaded("Top_Right"));
  EXPECT_NE(FindWithTag<SMWoods>("SME"), nullptr);
}

// --- The woods' credits ---------------------------------------------------------

constexpr const char* kWoods = R"({"objects": [
  {"name": "SME", "tag": "SME", "components": [{"type": "SMWoods"}]}
]})";

using WoodsCredits = HouseScripts;

TEST_F(WoodsCredits, PanelsAtTenSixteenAndTwentyTwoThenTheRestartAtThirty) {
  Add("Woods", kWoods);
  std::vector<ObjectRef> panels;
  for (int i : {9, 10, 11}) panels.push_back(game().objects.at(static_cast<std::size_t>(i)));
  auto shown = [&](double t) {
    RunTo(t);
    std::vector<bool> on;
    for (ObjectRef p : panels) on.push_back(p->activeSelf());
    return on;
  };
  const ObjectRef oldGM = FindWithTag("GM");
  EXPECT_EQ(On<SMWoods>("SME").gm, oldGM);
  On<SMWoods>("SME").ShowCredits();
  using B = std::vector<bool>;
  EXPECT_EQ(shown(9.9), (B{false, false, false}));
  EXPECT_EQ(shown(10.1), (B{true, false, false}));
  EXPECT_EQ(shown(15.1), (B{false, false, false}));
  EXPECT_EQ(shown(16.1), (B{false, true, false}));
  EXPECT_EQ(shown(21.1), (B{false, false, false}));
  EXPECT_EQ(shown(22.1), (B{false, false, true}));
  EXPECT_EQ(shown(27.1), (B{false, false, false}));
  RunTo(29.9);
  EXPECT_TRUE(oldGM);
  EXPECT_TRUE(engine->scenes().IsLoaded("Woods"));
  RunTo(30.2);
  EXPECT_FALSE(oldGM) << "the base scene was reloaded";
  EXPECT_FALSE(engine->scenes().IsLoaded("Woods"));
  RunTo(30.5);
  EXPECT_TRUE(engine->scenes().IsLoaded("MainMenu")) << "the title menu is back";
  EXPECT_EQ(engine->faultCount(), 0);
}

// Nothing guards the credits: a second call 3 s later runs a schedule of its
// own, whose hides cut the first one's panels short and the other way round.
TEST_F(WoodsCredits, ASecondCallRunsASecondScheduleOverTheFirst) {
  Add("Woods", kWoods);
  SceneObject& panel9 = *game().objects.at(9);
  SceneObject& panel10 = *game().objects.at(10);
  On<SMWoods>("SME").ShowCredits();
  RunTo(3);
  On<SMWoods>("SME").ShowCredits();
  RunTo(12.9);
  EXPECT_TRUE(panel9.activeSelf());
  RunTo(13.1);
  EXPECT_TRUE(panel9.activeSelf()) << "shown again by the second schedule";
  RunTo(15.1);
  EXPECT_FALSE(panel9.activeSelf()) << "the first schedule's hide cuts the second one's short";
  RunTo(16.1);
  EXPECT_TRUE(panel10.activeSelf());
  RunTo(19.1);
  EXPECT_TRUE(panel10.activeSelf());
  RunTo(21.1);
  EXPECT_FALSE(panel10.activeSelf());
  RunTo(22.1);
  EXPECT_FALSE(panel10.activeSelf());
  const ObjectRef oldGM = FindWithTag("GM");
  RunTo(30.2);
  EXPECT_FALSE(oldGM) << "the first schedule's restart comes at 30 s";
  EXPECT_EQ(engine->faultCount(), 0);
}

// --- One-purpose scripts ------------------------------------------------------------

// The cue's song lives on "GM" and outlasts the cue's object.
TEST_F(HouseScripts, Event00StartsItsSongAndIsGoneSixSecondsLaterWhileTheSongGoesOn) {
  Add("Woods", R"({"objects": [{"name": "Cue", "components": [{"type": "Event00"}]}]})");
  const ObjectRef cue = FindByName("Cue");
  EXPECT_EQ(cue->GetComponent<Event00>()->gm, FindWithTag("GM"));
  RunTo(1.2);
  EXPECT_EQ(Song(), "song_22");
  EXPECT_FLOAT_EQ(music().au.at(1)->volume, 0.3f);
  RunTo(5.9);
  EXPECT_TRUE(cue);
  RunTo(6.1);
  EXPECT_FALSE(cue);
  RunTo(10);
  EXPECT_EQ(Song(), "song_22");
}

TEST_F(HouseScripts, Events_SS2PlaysItsAmbienceAtTwoAndHandsControlOverAtFive) {
  OnGM<FPSPlayer>().ATCPlayer(false);
  Add("Woods", R"({"objects": [
    {"name": "Start", "components": [{"type": "Events_SS2", "objects": ["/Ambience"]}]},
    {"name": "Ambience", "components": [
      {"type": "AudioSource", "clip": "sfx_01_radio_static", "loop": true, "playOnAwake": false}]}
  ]})");
  AudioSource& ambience = On<AudioSource>("Ambience");
  RunTo(1.9);
  EXPECT_FALSE(ambience.isPlaying());
  RunTo(2.1);
  EXPECT_TRUE(ambience.isPlaying());
  RunTo(4.9);
  EXPECT_FALSE(InControl());
  RunTo(5.1);
  EXPECT_TRUE(InControl());
  // Its fade waits for the scene to start it.
  EXPECT_FALSE(fade().isInTransition);
  On<Events_SS2>("Start").StartRoutine(On<Events_SS2>("Start").Fade(0.5f, true, 1));
  RunTo(5.5);
  EXPECT_FALSE(fade().isInTransition);
  RunTo(5.7);
  EXPECT_TRUE(fade().isInTransition);
  EXPECT_TRUE(fade().isShowing);
}

TEST_F(HouseScripts, TheDogsSaucerLeavesSilentlyAndItsScriptTakesItsObjectAway) {
  Add("SofiaHouse", R"({"objects": [
    {"name": "DogEvent", "components": [
      {"type": "AudioSource", "clip": "sfx_07_saucer_alarm", "loop": true, "playOnAwake": true},
      {"type": "Dog_Event", "objects": ["/DogEvent/Saucer"]}],
     "children": [{"name": "Saucer", "components": [{"type": "Animator", "controller": "DogSaucer"}]}]}
  ]})");
  Dog_Event& dog = On<Dog_Event>("DogEvent");
  EXPECT_TRUE(On<AudioSource>("DogEvent").isPlaying());
  dog.Zarn_Out();
  EXPECT_TRUE(On<Animator>("Saucer").GetBool("zarn_out"));
  EXPECT_FALSE(On<AudioSource>("DogEvent").isPlaying());
  const ObjectRef self = FindByName("DogEvent");
  dog.Destroy_Zarn();
  engine->Step(kFrame);
  EXPECT_FALSE(self);
}

// It rises along its own up, which a turned creature does not share with
// the world.
TEST_F(HouseScripts, TheCreatureRisesAlongItsOwnUpOnlyWhileAtcIsSet) {
  Add("Woods", R"({"objects": [
    {"name": "Larva", "position": [0, 0, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Larva_Ev", "speed": 2, "atc": true}]},
    {"name": "Still", "position": [5, 0, 0], "components": [{"type": "Larva_Ev", "speed": 2}]}
  ]})");
  const Vec3 up = Named("Larva").up();
  RunTo(1);
  EXPECT_NEAR(glm::distance(Named("Larva").position(), up * 2.0f), 0, 0.05f);
  EXPECT_EQ(Named("Still").position(), Vec3(5, 0, 0));
  On<Larva_Ev>("Larva").atc = false;
  const Vec3 stopped = Named("Larva").position();
  RunTo(2);
  EXPECT_EQ(Named("Larva").position(), stopped);
}

// The fire shows only while the player stands in its volume; other bodies
// walking through change nothing.
TEST_F(HouseScripts, TheFireShowsOnlyWhileThePlayerIsInside) {
  Add("Woods", R"({"objects": [
    {"name": "Camp", "position": [40, 0, 40], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
      {"type": "Fire_ATC", "fire": "/Fire"}]},
    {"name": "Fire", "active": false},
    {"name": "Stranger", "tag": "Alien", "position": [60, 0, 60], "components": [
      {"type": "BoxCollider", "size": [0.5, 1, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]}
  ]})");
  SceneObject& fire = *On<Fire_ATC>("Camp").fire;  // inactive: found through its volume
  auto put = [&](SceneObject& o, Vec3 p) {
    o.SetPosition(p);
    for (int i = 0; i < 3; ++i) engine->Step(kFrame);
  };
  put(Named("Stranger"), {40, 0, 40});
  EXPECT_FALSE(fire.activeSelf());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    put(Player(), {40, 0, 40});
    EXPECT_TRUE(fire.activeSelf());
    put(Player(), {80, 0, 80});
    EXPECT_FALSE(fire.activeSelf());
  }
  put(Named("Stranger"), {60, 0, 60});
  EXPECT_FALSE(fire.activeSelf());
}

}  // namespace
}  // namespace zarn::testing
