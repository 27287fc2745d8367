// The objects table: once-only objects act once, conditions refuse, the
// battery holder, locker and battery slot, and the push levers' results
// switching the towers on through their real clips.
#include "ObjectsFixture.h"
#include "platform/audio/AudioSource.h"
#include "player/LookAt.h"
#include "player/Puzzle_00.h"
#include "state/GameManager.h"
#include "story/SEM2.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"
#include "story/Tr_Events.h"

namespace zarn::testing {
namespace {

class ObjectsTest : public ObjectsGame {};

// Things that are taken: the slot they give, used twice in one frame.
struct Pickup {
  int id;
  int slot;
};
class PickupTest : public ObjectsGame, public ::testing::WithParamInterface<Pickup> {};

// The second call comes before the object is destroyed at the end of the frame, so it is `used`
// that must turn it away: one pickup sound, not two.
TEST_P(PickupTest, GivesItsSlotOnceAndIsGone) {
  const Pickup p = GetParam();
  Load("[" + Thing("Thing", p.id) + "]");
  Objects& o = Of("Thing");
  o.Object_Event();
  o.Object_Event();
  EXPECT_TRUE(o.used);
  EXPECT_TRUE(inventory().items.at(p.slot)) << "slot " << p.slot;
  EXPECT_EQ(Played(31), 1) << "the pickup sound of one SetItem";
  engine->Step(kFrame);
  EXPECT_EQ(Named("Thing"), nullptr) << "destroyed at the end of the frame";
}

// Id 10, which fills slot 1, is kept out of this table because it answers both calls; it has a
// test of its own below.
INSTANTIATE_TEST_SUITE_P(Objects, PickupTest,
                         ::testing::Values(Pickup{7, 0}, Pickup{20, 3}, Pickup{22, 4},
                                           Pickup{23, 5}, Pickup{24, 6}, Pickup{25, 7},
                                           Pickup{28, 8}, Pickup{34, 9}, Pickup{35, 10},
                                           Pickup{36, 11}, Pickup{37, 12}, Pickup{41, 15},
                                           Pickup{42, 16}, Pickup{48, 17}, Pickup{49, 20},
                                           Pickup{50, 21}, Pickup{53, 22}, Pickup{56, 24},
                                           Pickup{58, 25}, Pickup{59, 26}, Pickup{60, 27},
                                           Pickup{64, 28}, Pickup{69, 29}, Pickup{70, 30}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

// Things that stay: their sound plays on the first use only.
struct Stays {
  int id;
  int effect;
};
class OnceTest : public ObjectsGame, public ::testing::WithParamInterface<Stays> {};

// A step passes between the uses, unlike the pickups' two calls in one frame, and the object is
// still there afterwards, so the second use really reaches it and the sound count must stay at 1.
TEST_P(OnceTest, ActsOnTheFirstUseOnly) {
  const Stays s = GetParam();
  // Ids from 54 on run under the laboratory's director here, the lower ones under the island's.
  Load("[" + Thing("Thing", s.id) + "]", s.id >= 54 ? "Scene_Events_Lab" : "Scene_Events");
  Objects& o = Of("Thing");
  o.Object_Event();
  engine->Step(kFrame);
  o.Object_Event();
  engine->Step(kFrame);
  EXPECT_TRUE(o.used);
  EXPECT_EQ(Played(s.effect), 1);
  EXPECT_NE(Named("Thing"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Objects, OnceTest,
                         ::testing::Values(Stays{4, 6}, Stays{8, 11}, Stays{9, 12}, Stays{12, 29},
                                           Stays{15, 6}, Stays{31, 45}, Stays{54, 49},
                                           Stays{68, 73}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST_F(ObjectsTest, IdsOutsideTheTableDoNothing) {
  Load("[" + Thing("Low", -1) + ", " + Thing("High", 71) + "]");
  Of("Low").Object_Event();
  Of("High").Object_Event();
  EXPECT_FALSE(Of("Low").used);
  EXPECT_FALSE(Of("High").used);
}

// Unlike the pickups in the table, this key does not turn the second call away: effect 31 plays
// twice before the object goes.
TEST_F(ObjectsTest, TheWarehouseKeyUsedTwiceInOneFrameGivesItsSlotTwice) {
  Transcript::Capture capture;
  Load("[" + Thing("Key", 10) + "]");
  Of("Key").Object_Event();
  Of("Key").Object_Event();
  EXPECT_EQ(Played(31), 2);
  EXPECT_EQ(waypoint().target.get(), nullptr) << "mission target 4 comes a frame later";
  // Counts from the mark `Load` set; long enough for the mission target and notification 6 to
  // arrive.
  RunTo(3);
  EXPECT_EQ(Named("Key"), nullptr);
  EXPECT_TRUE(inventory().items[1]);
  EXPECT_EQ(waypoint().target.get(), Target(4));
  EXPECT_TRUE(Notified(capture, 6));
}

// Each condition refuses: nothing is marked, nothing sounds, the helper
// stays hidden.
struct Refusal {
  int id;
  int effect;  // the sound of the effect that must not play
};
class RefusalTest : public ObjectsGame, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, NothingHappensUntilTheConditionHolds) {
  const Refusal r = GetParam();
  // Ids 61 and up get the laboratory's director, 29 to 60 the house's and lower ones the island's:
  // 5 runs under `Scene_Events`, 38 under `SEM2`, 63 under `Scene_Events_Lab`.
  const char* director = r.id >= 61 ? "Scene_Events_Lab" : r.id >= 29 ? "SEM2" : "Scene_Events";
  // One scene serves the whole table. `objects[0]` is a panel with the components that some
  // conditions look at, still in their starting state; `objects[1]` is the helper that must stay
  // hidden.
  Load(R"([{"name": "Hidden", "active": false}, {"name": "Panel", "components": [
        {"type": "Manager_Place_2"}, {"type": "Objects", "id": 51}, {"type": "Tr_Events"}]}, )" +
           Thing("Thing", r.id, R"(, "objects": ["/Panel", "/Hidden"])") + "]",
       director);
  Objects& o = Of("Thing");
  o.Object_Event();
  engine->Step(kFrame);
  EXPECT_FALSE(o.used);
  EXPECT_EQ(Played(r.effect), 0);
  EXPECT_NE(Named("Thing"), nullptr);
  EXPECT_FALSE(Named("Hidden")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Objects, RefusalTest,
                         ::testing::Values(Refusal{5, 8},    // evCount is not 9
                                           Refusal{30, 46},  // slot 10
                                           Refusal{33, 46},  // slot 15
                                           Refusal{38, 6},   // the house panel is not solved
                                           Refusal{46, 12},  // slot 18
                                           Refusal{47, 12},  // slot 19
                                           Refusal{65, 22},  // slot 30
                                           Refusal{67, 46},  // slot 29
                                           Refusal{63, 6},  // the trigger on objects[0] has not run
                                           Refusal{61, 72}),  // slot 27
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST_F(ObjectsTest, ConditionsThatHoldLetTheObjectAct) {
  Load(R"([{"name": "Hidden", "active": false}, )" +
           Thing("Thing", 30, R"(, "objects": ["/Hidden"])") + "]",
       "SEM2");
  // The table above shows id 30 refused for want of slot 10. With the slot filled, the use plays
  // effect 46, shows the helper and takes the object away.
  inventory().items[10] = true;
  Of("Thing").Object_Event();
  engine->Step(kFrame);
  EXPECT_EQ(Played(46), 1);
  EXPECT_TRUE(Named("Hidden")->activeSelf());
  EXPECT_EQ(Named("Thing"), nullptr);
}

TEST_F(ObjectsTest, TheWarehouseLockerRefusesWithItsHintsAndAlwaysMarksTheDirector) {
  Transcript::Capture capture;
  // The last argument of `Thing` goes in directly ahead of the `Objects` entry, hence its trailing
  // comma. The locker needs a collider because opening it switches that off.
  Load(R"([{"name": "Key", "active": false}, )" +
       Thing("Locker", 11, R"(, "objects": ["/Key"])", R"({"type": "BoxCollider"}, )") + "]");
  auto& se = *FindWithTag<Scene_Events>("SME");
  Of("Locker").Object_Event();
  RunTo(4);
  EXPECT_TRUE(se.evs[5]);
  EXPECT_FALSE(Of("Locker").used);
  EXPECT_TRUE(Subtitled(capture, 14));
  EXPECT_TRUE(Notified(capture, 5));
  EXPECT_EQ(waypoint().target.get(), Target(13));
  EXPECT_FALSE(Named("Key")->activeSelf());

  // The refused try left `used` false, so the same locker can still be opened now that slot 1 is
  // filled.
  inventory().items[1] = true;
  Of("Locker").Object_Event();
  engine->Step(kFrame);
  EXPECT_TRUE(Of("Locker").used);
  EXPECT_TRUE(Named("Key")->activeSelf());
  EXPECT_FALSE(Named("Locker")->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(Played(22), 1);
}

TEST_F(ObjectsTest, ThePanelWiresNeedTheirSlotThenFreeTheLeverAfterTwoSeconds) {
  Transcript::Capture capture;
  // `objects[0]` is shown as soon as the wires go in. `objects[1]` is the lever, whose collider
  // starts off and is switched on two seconds later.
  Load(R"([{"name": "Fitted", "active": false},
           {"name": "Lever", "components": [{"type": "BoxCollider", "enabled": false}]}, )" +
       Thing("Socket", 21, R"(, "objects": ["/Fitted", "/Lever"])") + "]");
  Of("Socket").Object_Event();
  RunTo(3);
  EXPECT_TRUE(Subtitled(capture, 23));
  EXPECT_TRUE(Notified(capture, 11));
  EXPECT_FALSE(Of("Socket").used) << "usable again";
  inventory().items[5] = true;
  Of("Socket").Object_Event();
  // Restarts the clock at the accepted use, so the checks one frame either side of 2 s time the
  // delay from there and not from the refused try.
  Mark();
  EXPECT_TRUE(Named("Fitted")->activeSelf());
  RunTo(2 - kFrame);
  EXPECT_FALSE(Named("Lever")->GetComponent<BoxCollider>()->enabled());
  RunTo(2 + kFrame);
  EXPECT_TRUE(Named("Lever")->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(Named("Socket"), nullptr);
}

TEST_F(ObjectsTest, TheBatteryHolderFillsBothSocketsWithOneBatteryAndThenSpawns) {
  Load(R"([{"name": "Socket0", "active": false}, {"name": "Socket1", "active": false}, )" +
           Thing("Holder", 43, R"(, "objects": ["/Socket0", "/Socket1"])") + "]",
       "SEM2");
  auto& house = *FindWithTag<SEM2>("SME");
  Of("Holder").Object_Event();
  EXPECT_FALSE(Named("Socket0")->activeSelf()) << "no battery carried: nothing";
  // One battery is enough for three uses: the first shows socket 0, the second socket 1, and the
  // third, with both full, sets `used`. `pilas` is a condition and is not spent, so it still reads
  // 1 at the end.
  house.pilas = 1;
  Of("Holder").Object_Event();
  EXPECT_TRUE(Named("Socket0")->activeSelf());
  EXPECT_FALSE(Named("Socket1")->activeSelf());
  Of("Holder").Object_Event();
  EXPECT_TRUE(Named("Socket1")->activeSelf());
  EXPECT_FALSE(Of("Holder").used);
  EXPECT_EQ(Played(47), 2);
  Of("Holder").Object_Event();
  EXPECT_TRUE(Of("Holder").used) << "both sockets full: the spawn";
  EXPECT_EQ(house.pilas, 1) << "inserting spends no battery";
}

TEST_F(ObjectsTest, TheBatterySlotTakesOneBatteryAndFreesItsButton) {
  Load(R"([{"name": "Battery", "active": false}, )" +
           Thing("Slot", 51, R"(, "objects": ["/Battery"])") + ", " +
           Thing("Button", 52, R"(, "objects": ["/Slot"])") + "]",
       "Scene_Events_Lab");
  Of("Slot").Object_Event();
  // The button's `objects[0]` is the slot, so it refuses until the battery is in.
  Of("Button").Object_Event();
  EXPECT_FALSE(Of("Slot").used) << "no battery: nothing, still usable";
  EXPECT_FALSE(Of("Button").used);
  // Two, so that a second charge would show: the first use takes one and sets `used`, the second
  // is turned away and leaves 1. The house's holder, by contrast, spends none.
  inventory().batteries = 2;
  Of("Slot").Object_Event();
  Of("Slot").Object_Event();
  EXPECT_EQ(inventory().batteries, 1) << "one battery fills it";
  EXPECT_TRUE(Named("Battery")->activeSelf());
  EXPECT_EQ(Of("Slot").ev, 1);
  EXPECT_TRUE(Of("Slot").used);
  Of("Button").Object_Event();
  EXPECT_TRUE(Of("Button").used);
}

TEST_F(ObjectsTest, TheLockerOpensWithItsCardOrSnapsItsDoorOnce) {
  Load("[" + Thing("Locker", 44) + "]", "Scene_Events_Lab");
  Of("Locker").Object_Event();
  EXPECT_FALSE(Of("Locker").used);
  // `ev` and `used` are separate: the try without the card moves `ev` to 1 but leaves `used`
  // false, so the locker can still be opened once slot 17 is filled.
  EXPECT_EQ(Of("Locker").ev, 1) << "without the card: the door, the first time only";
  inventory().items[17] = true;
  Of("Locker").Object_Event();
  EXPECT_TRUE(Of("Locker").used);
}

TEST_F(ObjectsTest, TheAmbushLightWaitsForEvCountNineAndHandsBackAfterFiveSeconds) {
  Load(R"([{"name": "Lamp"}, {"name": "Target"}, )" +
       Thing("Light", 5, R"(, "objects": ["/Lamp", "/Target"])") + "]");
  auto& se = *FindWithTag<Scene_Events>("SME");
  // One short of the condition: 8 is refused and leaves the object unused, 9 is accepted.
  se.evCount = 8;
  Of("Light").Object_Event();
  EXPECT_FALSE(Of("Light").used);
  se.evCount = 9;
  Of("Light").Object_Event();
  auto& look = *FindWithTag<LookAt>("MainCamera");
  EXPECT_TRUE(Of("Light").used);
  EXPECT_FALSE(Named("Lamp")->activeSelf());
  EXPECT_EQ(look.target.get(), Named("Target"));
  EXPECT_FALSE(look.block);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 0);
  // No step passes between `Load` and the use, so the mark from `Load` is also the start of the
  // ambush. The view is handed back by 5 s; the walking speed is read at 10 s, when it is 2 again.
  RunTo(5 + kFrame);
  EXPECT_TRUE(se.evs[3]);
  EXPECT_TRUE(look.block);
  EXPECT_EQ(look.target.get(), nullptr);
  EXPECT_EQ(Named("Target"), nullptr);
  RunTo(10 + kFrame);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2);
}

// ---- the push levers, through their clips ----

struct LeverCase {
  int id;
  int tower;
};
class LeverTest : public ObjectsGame, public ::testing::WithParamInterface<LeverCase> {
 protected:
  void SetUp() override {
    ObjectsGame::SetUp();
    // The four levers share one scene and differ in `id` and `objects[2]`: id 4 finds the sound
    // source there, 18 the dials, 14 and 19 the wires. The pivot starts at -40 degrees, the angle
    // to which a refused lever must return.
    Load(R"([{"name": "Lights", "active": false},
             {"name": "Hum", "components": [{"type": "AudioSource", "playOnAwake": false}]},
             {"name": "Wires", "active": false},
             {"name": "Dials", "components": [{"type": "Puzzle_00"}]},
             {"name": "Lever", "tag": "Object", "components": [
                {"type": "BoxCollider"}, {"type": "Animator", "controller": "Lever"},
                {"type": "Objects", "id": )" +
         std::to_string(GetParam().id) + R"(, "animations": ["push", "push_rev"],
                 "objects": ["/Lights", "/Hum", ")" +
         (GetParam().id == 4    ? "/Hum"
          : GetParam().id == 18 ? "/Dials"
                                : "/Wires") +
         R"("]}],
              "children": [{"name": "Pivot", "rotation": [-40, 0, 0]}]}])");
  }
  [[nodiscard]] GameManager& gmState() const { return OnGM<GameManager>(); }
  // What the lever needs: the panel riddle, the dials, the fitted wires.
  void Allow() {
    // Meets the three conditions together, so the test needs no branch by id.
    gmState().atc_riddlers[0] = true;
    Named("Dials")->GetComponent<Puzzle_00>()->completed = true;
    Named("Wires")->SetActive(true);
  }
  // The arm's tilt about x, -180 to 180 degrees.
  [[nodiscard]] float Tilt() const {
    // An angle of 320 reads as -40, the lever's starting tilt.
    const float x = ToEulerDegrees(Named("Lever")->Find("Pivot")->localRotation()).x;
    return x > 180 ? x - 360 : x;
  }
};

TEST_P(LeverTest, RefusedLeversSwingBackAndCanBeTriedAgainThenRaiseTheirTower) {
  const LeverCase c = GetParam();
  Objects& lever = Of("Lever");
  // Lever 14 is not refused in this scene, so it goes straight to the accepted push.
  if (c.id != 14) {
    lever.Object_Event();
    // By 1.2 s the push has been refused and the lever is swinging back. `used` stays set
    // meanwhile, and the end of the return clip clears it before 1.9 s, which is what makes the
    // second try possible.
    RunTo(1.2);
    EXPECT_FALSE(gmState().atc_towers[c.tower]);
    EXPECT_TRUE(lever.used) << "kept until the return clip ends";
    RunTo(1.9);
    EXPECT_FALSE(lever.used) << "the return clip's DisablePush";
    EXPECT_NEAR(Tilt(), -40, 0.5f) << "back where it started";
    EXPECT_FALSE(Named("Lights")->activeSelf());
    Allow();
  }
  // Restarts the clock, so the times below hold for a first push and for a second one alike.
  Mark();
  lever.Object_Event();
  RunTo(0.5);
  EXPECT_GT(Tilt(), -40 + 10) << "the lever is on its way";
  RunTo(1.1);
  EXPECT_TRUE(gmState().atc_towers[c.tower]) << "tower " << c.tower;
  EXPECT_TRUE(Named("Lights")->activeSelf()) << "its lights on";
  EXPECT_NEAR(Tilt(), 40, 0.5f);
  // Longer than the 1.9 s within which a refused lever had come back, so a return clip would have
  // cleared `used` by now.
  RunTo(3);
  EXPECT_TRUE(lever.used) << "a raised lever stays down";
  // Effect 6 plays on a refused push as well as on an accepted one: once for lever 14, twice for
  // the others.
  EXPECT_EQ(Played(6), c.id == 14 ? 1 : 2);
}

// Lever ids 4, 14, 18 and 19 raise towers 0 to 3, in that order.
INSTANTIATE_TEST_SUITE_P(Objects, LeverTest,
                         ::testing::Values(LeverCase{4, 0}, LeverCase{14, 1}, LeverCase{18, 2},
                                           LeverCase{19, 3}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST_F(ObjectsTest, TowerZerosLeverShowsItsTextsAndTurnsTheMarkerOff) {
  Transcript::Capture capture;
  // The hum has a clip here, unlike in the scene of `LeverTest`, because this test checks that it
  // plays. `objects[1]` is null, as lever 4 finds its sound source at index 2.
  Load(
      R"([{"name": "Lights", "active": false}, {"name": "Hum", "components": [{"type": "AudioSource",
           "clip": "sfx_06_switch", "playOnAwake": false}]},
           {"name": "Lever", "tag": "Object", "components": [{"type": "BoxCollider"},
             {"type": "Animator", "controller": "Lever"},
             {"type": "Objects", "id": 4, "animations": ["push", "push_rev"],
              "objects": ["/Lights", null, "/Hum"]}]}])");
  OnGM<GameManager>().atc_riddlers[0] = true;
  auto& se = *FindWithTag<Scene_Events>("SME");
  Of("Lever").Object_Event();
  RunTo(1.1);
  EXPECT_FALSE(Named("Lever")->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(se.noSpawnZarn);
  EXPECT_FALSE(waypoint().atc);
  EXPECT_TRUE(Named("Hum")->GetComponent<AudioSource>()->isPlaying());
  // The lever's result comes at about 1 s, and the text delays count from there: 1 + 1 gives 2 s
  // for the subtitle, 1 + 5 gives 6 s for the notification.
  RunTo(2.1);
  EXPECT_TRUE(Subtitled(capture, 3)) << "after 1 s";
  RunTo(6.1);
  EXPECT_TRUE(Notified(capture, 2)) << "after 5 s";
  EXPECT_EQ(waypoint().target.get(), Target(0));
}

TEST_F(ObjectsTest, TowerTwosLeverSaysWhyItRefuses) {
  Transcript::Capture capture;
  // The dials are left uncompleted, which is what refuses lever 18. The refusal is read from its
  // subtitle alone, so the entries for lights and sound are null.
  Load(R"([{"name": "Dials", "components": [{"type": "Puzzle_00"}]},
           {"name": "Lever", "tag": "Object", "components": [{"type": "Animator", "controller": "Lever"},
             {"type": "Objects", "id": 18, "animations": ["push", "push_rev"],
              "objects": [null, null, "/Dials"]}]}])");
  Of("Lever").Object_Event();
  RunTo(1.2);
  EXPECT_TRUE(Subtitled(capture, 18));
}

}  // namespace
}  // namespace zarn::testing
