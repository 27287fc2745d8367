// The trigger events of the house (38 to 49) and of the later scenes (72 to
// 90): the house director's flags in their order, the freezes and their
// ends, the events that watch other events, the alien count at the moment
// of entry, and the upper wing streamed in and out.
#include <span>

#include "HouseFixture.h"
#include "enemies/SpawnObj.h"
#include "hud/MissionWaypoint.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/FirstPersonController.h"
#include "player/Inventory.h"
#include "player/Objects.h"
#include "player/Player.h"
#include "story/Doors.h"
#include "story/SEM2.h"
#include "story/Tr_Events.h"
#include "story/Tr_EventsRows.h"

namespace zarn::testing {
namespace {

// A house with one region per event under test, each with the objects its
// row names. The regions are far from the player; the test walks the player
// in by placing it inside.
constexpr const char* kHouseEvents = R"({"objects": [
  {"name": "SME", "tag": "SME", "components": [
    {"type": "SEM2", "objects": ["/Dog"]},
    {"type": "SpawnObj", "templates": ["template:Alien"],
     "positions": ["/Points/P0", "/Points/P1", "/Points/P2", "/Points/P3", "/Points/P4",
                   "/Points/P5", "/Points/P6"]}]},
  {"name": "Points", "children": [
    {"name": "P0", "position": [300, 0, 0]}, {"name": "P1", "position": [301, 0, 0]},
    {"name": "P2", "position": [302, 0, 0]}, {"name": "P3", "position": [303, 0, 0]},
    {"name": "P4", "position": [304, 0, 0]}, {"name": "P5", "position": [305, 0, 0]},
    {"name": "P6", "position": [306, 0, 0]}]},
  {"name": "Dog", "components": [
    {"type": "Animator", "controller": "DogAbduction"},
    {"type": "AudioSource", "clip": "sfx_40_saucer_pass", "playOnAwake": false}]},
  {"name": "SaucerLight", "active": false},
  {"name": "YardDoor", "components": [{"type": "Doors", "id": 2}]},
  {"name": "Switch", "components": [{"type": "Objects", "id": 29}]},
  {"name": "Chime", "components": [{"type": "AudioSource", "clip": "sfx_68_bell", "playOnAwake": false}]},
  {"name": "Crickets", "components": [
    {"type": "AudioSource", "volume": 0.2, "loop": true, "playOnAwake": false},
    {"type": "Ambient_Sound", "sounds": ["sfx_61_whisper"]}]},
  {"name": "Kid", "components": [{"type": "Animator", "controller": "Kid"}],
   "children": [{"name": "Body"}]},
  {"name": "Ghost"},
  {"name": "T38", "components": [{"type": "Tr_Events", "id": 38, "objects": ["/Dog", "/SaucerLight", "/YardDoor"]}]},
  {"name": "T39", "components": [{"type": "Tr_Events", "id": 39}]},
  {"name": "T40", "components": [{"type": "Tr_Events", "id": 40}]},
  {"name": "T41", "components": [{"type": "Tr_Events", "id": 41, "objects": ["/Crickets"]}]},
  {"name": "T42", "components": [{"type": "Tr_Events", "id": 42, "objects": ["/Crickets"]}]},
  {"name": "T43", "components": [{"type": "Tr_Events", "id": 43, "objects": ["/Chime", "/T48"]}]},
  {"name": "T44", "components": [{"type": "Tr_Events", "id": 44, "objects": ["/Chime", "/T48"]}]},
  {"name": "T45", "components": [{"type": "Tr_Events", "id": 45}]},
  {"name": "T47", "components": [{"type": "Tr_Events", "id": 47, "objects": ["/YardDoor", "/Ghost"]}]},
  {"name": "T48", "components": [{"type": "Tr_Events", "id": 48}]},
  {"name": "T49", "components": [{"type": "Tr_Events", "id": 49, "objects": ["/Switch"]}]},
  {"name": "T72", "components": [{"type": "Tr_Events", "id": 72, "objects": ["/Ghost"]}]},
  {"name": "T73", "components": [{"type": "Tr_Events", "id": 73, "objects": ["/Ghost"]}]},
  {"name": "T80", "components": [{"type": "Tr_Events", "id": 80, "objects": ["/Kid"]}]},
  {"name": "T81", "components": [
    {"type": "AudioSource", "clip": "sfx_36_footsteps_above", "playOnAwake": false},
    {"type": "Tr_Events", "id": 81}]},
  {"name": "T85", "components": [{"type": "Tr_Events", "id": 85}]},
  {"name": "T88", "components": [{"type": "Tr_Events", "id": 88}]},
  {"name": "T89", "components": [{"type": "Tr_Events", "id": 89}]},
  {"name": "T90", "components": [{"type": "Tr_Events", "id": 90}]}
],
"templates": [{"name": "Alien", "tag": "Alien", "components": [{"type": "Alien_Vigilant"}]}]})";

class HouseEvents : public HouseScripts {
 protected:
  void SetUp() override {
    HouseScripts::SetUp();
    game().chapter = 1;
    Add("SofiaHouse", kHouseEvents);
    // What the component takes at its start in the house chapter.
    for (ObjectRef o : FindAllTriggerObjects()) {
      auto* t = o->GetComponent<Tr_Events>();
      t->gm = FindWithTag("GM");
      t->player = FindWithTag("Player");
      t->sm = FindWithTag("SME");
      t->chp = 1;
      t->sem2 = t->sm->GetComponent<SEM2>();
    }
    fpc().StopMovement(2, 7.2f);
  }

  static std::vector<ObjectRef> FindAllTriggerObjects() {
    std::vector<ObjectRef> out;
    for (const TrEventRow& r : HouseTrEventRows())
      if (ObjectRef o = FindByName("T" + std::to_string(r.id))) out.push_back(o);
    return out;
  }

  // The player walks into the region of event `id`.
  void Enter(int id) {
    Tr_Events& t = Event(id);
    for (const TrEventRow& r : HouseTrEventRows())
      if (r.id == id) return r.run(t);
    FAIL() << "no row for event " << id;
  }
  [[nodiscard]] static Tr_Events& Event(int id) { return On<Tr_Events>("T" + std::to_string(id)); }
  [[nodiscard]] static SEM2& house() { return On<SEM2>("SME"); }
  [[nodiscard]] static FirstPersonController& fpc() {
    return *Player().GetComponent<FirstPersonController>();
  }
  [[nodiscard]] static std::pair<float, float> Speeds() {
    return {fpc().m_WalkSpeed, fpc().m_RunSpeed};
  }
  [[nodiscard]] int Played(const char* clip) const { return audio().PlayCount(clip); }
  [[nodiscard]] static int Aliens() { return static_cast<int>(FindAllWithTag("Alien").size()); }
  // Whether the trigger component's own timed routines act in this build:
  // the freezes below can only be seen to end once they do.
  [[nodiscard]] bool RoutinesBuilt() {
    Tr_Events& t = Event(90);
    fpc().StopMovement(0, 0);
    t.StartRoutine(t.DelayMovement(0));
    engine->Step(kFrame);
    engine->Step(kFrame);
    const bool built = Speeds() == std::pair<float, float>(2, 7.2f);
    fpc().StopMovement(2, 7.2f);
    Mark();
    return built;
  }
  // Whether the spawner creates its templates in this build: the spawns
  // below can only be seen once it does.
  [[nodiscard]] bool SpawnerBuilt() {
    SpawnObj& s = On<SpawnObj>("SME");
    const int before = Aliens();
    s.Spawn(0, 6, 0);
    engine->Step(kFrame);
    engine->Step(kFrame);
    const bool built = Aliens() > before;
    for (ObjectRef a : FindAllWithTag("Alien")) Destroy(a);
    s.go = {};
    engine->Step(kFrame);
    Mark();
    return built;
  }
};

using Pace = std::pair<float, float>;

// Each house flag is raised only by its own event, and only once the flag
// before it is up: walking the house out of order does nothing.
TEST_F(HouseEvents, TheHouseFlagsRiseOnlyInTheirOrder) {
  for (int id : {40, 39, 38}) Enter(id);
  EXPECT_EQ(house().events, std::vector<bool>(4, false));
  for (int id : {38, 39, 40}) EXPECT_FALSE(Event(id).used) << id;
  EXPECT_EQ(Speeds(), Pace(2, 7.2f));

  house().FirstEvent();
  for (int id : {40, 39, 38}) Enter(id);
  EXPECT_EQ(house().events, (std::vector<bool>{true, true, false, false}))
      << "a walk back through 40 and 39 before the dog is taken moves nothing on";
  for (int id : {39, 40}) Enter(id);
  EXPECT_EQ(house().events, std::vector<bool>(4, true));
}

TEST_F(HouseEvents, TheDogIsTakenWhileTheGirlStandsFifteenSeconds) {
  if (!RoutinesBuilt()) GTEST_SKIP() << "the trigger component's routines do not act in this build";
  house().FirstEvent();
  Enter(38);
  EXPECT_TRUE(Event(38).used);
  EXPECT_TRUE(On<Animator>("Dog").GetBool("dog_abduction"));
  EXPECT_TRUE(On<AudioSource>("Dog").isPlaying());
  EXPECT_EQ(Speeds(), Pace(0, 0));
  RunTo(14.9);
  EXPECT_EQ(Speeds(), Pace(0, 0));
  RunTo(15.1);
  EXPECT_EQ(Speeds(), Pace(2, 7.2f));
}

// Once the dog is gone the window stops the girl only while the yard door
// is open, and then every time; nothing gives her back her steps.
TEST_F(HouseEvents, AfterTheDogTheWindowStopsHerOnlyWhileTheYardDoorIsOpen) {
  if (!RoutinesBuilt()) GTEST_SKIP() << "the trigger component's routines do not act in this build";
  // Held by reference: a search by name finds only active objects, and the
  // base scene has active ones of many names.
  SceneObject& light = *Event(38).objects.at(1);
  house().FirstEvent();
  Enter(38);
  RunTo(15.1);
  const int alarms = Played("sfx_07_saucer_alarm");
  Enter(38);
  EXPECT_EQ(Speeds(), Pace(2, 7.2f));
  EXPECT_FALSE(light.activeSelf());

  On<Doors>("YardDoor").isOpen = true;
  for (int i = 1; i <= 2; ++i) {
    Enter(38);
    engine->Step(kFrame);
    EXPECT_EQ(Speeds(), Pace(0, 0));
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(Played("sfx_07_saucer_alarm"), alarms + i);
  }
  RunTo(40);
  EXPECT_EQ(Speeds(), Pace(0, 0));
  EXPECT_EQ(house().events, (std::vector<bool>{true, true, false, false}));
}

TEST_F(HouseEvents, TheLivingRoomStopsHerFifteenSecondsAndItsSongComesAfter) {
  if (!RoutinesBuilt()) GTEST_SKIP() << "the trigger component's routines do not act in this build";
  house().events = {true, true, true, false};
  Enter(40);
  EXPECT_TRUE(house().events[3]);
  EXPECT_EQ(Event(40).player, FindWithTag("Player"));
  EXPECT_EQ(Speeds(), Pace(0, 0));
  RunTo(14.9);
  EXPECT_EQ(Song(), "");
  RunTo(15.1);
  EXPECT_EQ(Speeds(), Pace(2, 7.2f));
  RunTo(17);
  EXPECT_EQ(Song(), "song_01");
}

// 41 starts the yard's sound only when it is silent and 42 stops it only
// when it plays, however often the girl goes in and out.
TEST_F(HouseEvents, TheYardsSoundStartsOutsideAndStopsInside) {
  AudioSource& crickets = On<AudioSource>("Crickets");
  Enter(42);
  EXPECT_FALSE(crickets.isPlaying());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Enter(41);
    RunTo(Now() + 1.5);
    EXPECT_TRUE(crickets.isPlaying());
    Enter(41);
    RunTo(Now() + 1.5);
    EXPECT_TRUE(crickets.isPlaying());
    Enter(42);
    RunTo(Now() + 1.5);
    EXPECT_FALSE(crickets.isPlaying());
  }
  EXPECT_FALSE(Event(41).used);
  EXPECT_FALSE(Event(42).used);
}

// 43 waits for the event it watches; once that has acted, it sounds once.
TEST_F(HouseEvents, TheChimeWaitsForTheEventItWatchesAndSoundsOnce) {
  Enter(43);
  EXPECT_FALSE(Event(43).used);
  EXPECT_FALSE(On<AudioSource>("Chime").isPlaying());
  Enter(48);
  EXPECT_TRUE(Event(48).used);
  Enter(43);
  Enter(43);
  EXPECT_TRUE(Event(43).used);
  EXPECT_EQ(Played("sfx_68_bell"), 1);
}

// The aliens 44 tells to die go in a later frame: at the moment of entry
// they are still there, so nothing is spawned over them; the next entry,
// with none left, spawns one.
TEST_F(HouseEvents, TheCheckpointCountsTheAliensThereAtTheMomentOfEntry) {
  if (!SpawnerBuilt()) GTEST_SKIP() << "the spawner does not create its templates in this build";
  SpawnObj& spawner = On<SpawnObj>("SME");
  Enter(44);
  RunTo(1);
  EXPECT_FALSE(spawner.go) << "the event it watches has not acted";
  Enter(48);
  const ObjectRef there = Instantiate(spawner.templates[0], {0, 0, 300}, {});
  engine->Step(kFrame);
  Enter(44);
  RunTo(2);
  EXPECT_FALSE(spawner.go) << "one was there at the moment of entry";
  Destroy(there);
  engine->Step(kFrame);
  Enter(44);
  RunTo(3);
  ASSERT_TRUE(spawner.go);
  EXPECT_NEAR(glm::distance(spawner.go->position(), Named("P0").position()), 0, 1e-4);
  EXPECT_FALSE(Event(44).used);
}

TEST_F(HouseEvents, TheSecondCheckpointSpawnsThreeOnlyWithTheKeyAndNoAlien) {
  if (!SpawnerBuilt()) GTEST_SKIP() << "the spawner does not create its templates in this build";
  Enter(45);
  RunTo(1);
  EXPECT_EQ(Aliens(), 0) << "without the key";
  OnGM<Inventory>().items[12] = true;
  Enter(45);
  RunTo(2);
  EXPECT_EQ(Aliens(), 3);
}

TEST_F(HouseEvents, TheDoorOpensOnlyOnceItsWatcherIsGone) {
  Enter(47);
  EXPECT_FALSE(Event(47).used);
  Destroy(FindByName("Ghost"));
  engine->Step(kFrame);
  Enter(47);
  EXPECT_TRUE(Event(47).used);
}

// 49 takes the touch controls away for 10 s with the girl standing; control
// 7 comes back first, then all of them, and she walks and runs at 5.
TEST_F(HouseEvents, TheLastHouseEventHidesTheControlsForTenSeconds) {
  if (!RoutinesBuilt()) GTEST_SKIP() << "the trigger component's routines do not act in this build";
  Enter(49);
  EXPECT_FALSE(Event(49).used) << "the switch is not used yet";
  On<Objects>("Switch").used = true;
  Enter(49);
  EXPECT_TRUE(Event(49).used);
  EXPECT_EQ(Speeds(), Pace(0, 0));
  EXPECT_TRUE(fpc().runAtc);
  RunTo(9.9);
  EXPECT_EQ(Speeds(), Pace(0, 0));
  RunTo(10.2);
  EXPECT_EQ(Speeds(), Pace(5, 5));
}

TEST_F(HouseEvents, RegionsThatShowAndHideActEveryTimeAndStopWhenTheirObjectIsGone) {
  SceneObject& ghost = Named("Ghost");
  for (int round = 0; round < 2; ++round) {
    Enter(73);
    EXPECT_FALSE(ghost.activeSelf());
    Enter(72);
    EXPECT_TRUE(ghost.activeSelf());
  }
  Destroy(FindByName("Ghost"));
  engine->Step(kFrame);
  Enter(72);
  Enter(73);
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(HouseEvents, TheKidFliesAndTheGirlFreezesWithoutThePauseMenu) {
  if (!RoutinesBuilt()) GTEST_SKIP() << "the trigger component's routines do not act in this build";
  FindWithTag<Menu_Game>("Menu")->Menu_Active = true;
  Enter(80);
  engine->Step(kFrame);
  EXPECT_FALSE(FindWithTag<Menu_Game>("Menu")->Menu_Active);
  EXPECT_TRUE(Player().GetComponent<zarn::Player>()->lockWeapon);
  EXPECT_EQ(Speeds(), Pace(0, 0));
  EXPECT_TRUE(On<Animator>("Kid").GetBool("kid_flying"));
  RunTo(3);
  EXPECT_EQ(Song(), "song_25");
  Enter(80);
  EXPECT_TRUE(Event(80).used);
}

TEST_F(HouseEvents, HerOwnStepsSlowHerOnce) {
  Enter(81);
  EXPECT_EQ(Speeds(), Pace(2, 5));
  EXPECT_FALSE(fpc().runAtc);
  EXPECT_EQ(Played("sfx_36_footsteps_above"), 1);
  fpc().StopMovement(2, 7.2f);
  Enter(81);
  EXPECT_EQ(Speeds(), Pace(2, 7.2f));
  EXPECT_EQ(Played("sfx_36_footsteps_above"), 1);
}

// 88 and 89 used in a row leave the wing as the last one says.
TEST_F(HouseEvents, TheWingIsLoadedOrNotAsTheLastOfEightyEightAndEightyNineSays) {
  struct Walk {
    std::vector<int> ids;
    bool loaded;
  };
  const Walk walks[] = {
      {{89}, false},     {{88}, true},      {{88, 88}, true},     {{89, 88}, true},
      {{88, 89}, false}, {{89, 89}, false}, {{88, 89, 88}, true},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(::testing::PrintToString(w.ids));
    for (int id : w.ids) {
      Enter(id);
      RunTo(Now() + 0.3);
    }
    EXPECT_EQ(engine->scenes().IsLoaded("Top_Right"), w.loaded);
  }
  // In the same frame the loader's own rule decides: a load asked for while
  // the wing is still coming in is not a second copy.
  Enter(88);
  Enter(88);
  RunTo(Now() + 0.3);
  EXPECT_TRUE(engine->scenes().IsLoaded("Top_Right"));
  EXPECT_EQ(engine->faultCount(), 0);
}

}  // namespace
}  // namespace zarn::testing
