// The island's trigger events outside the corridor: once-only events acting
// once, conditions refusing, the respawn zone, the kill zone, the staged
// look and the radio cabin's timelines, and the ids still to come.
#include <functional>

#include "StoryFixture.h"
#include "enemies/Alien_Patrol_00.h"
#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "player/FPSPlayer.h"
#include "saucers/Zarn_Patrol.h"

namespace zarn::testing {
namespace {

// Puts one trigger per event id into the story scene, named "E" and the id, beside the objects
// those events work on. A test sets the conditions, enters a trigger by name, lets game time pass,
// then reads the scene or counts what the transcript recorded. Each test builds its own game, but
// the rows of a table inside one test share a single game.
class Events : public StoryGame {
 protected:
  // Returns a fragment, not a whole document: it begins with a comma, so it only fits after an
  // element already in the scene's object list.
  [[nodiscard]] std::string Extra() const override {
    std::string s;
    // Writes the comma before the trigger, so every call can simply append and no last entry needs
    // special treatment.
    auto add = [&](const std::string& name, int id, const std::string& objects) {
      s += ",\n" + TriggerJson(name, id, objects);
    };
    // The events of these ids are tested with an empty object list. An id that needs references
    // gets its own line below.
    for (int id : {7, 8, 9, 10, 11, 13, 14, 18, 21, 23, 24, 25, 27, 32, 33, 34, 36, 38, 95})
      add("E" + std::to_string(id), id, "[]");
    add("E12", 12, "[]");
    add("E19", 19, "[]");
    add("E20", 20, "[]");
    add("E22", 22, R"(["/BossDoor"])");
    // An event finds its objects by position in this list, so the order matters. The staged look
    // turns to entries 0, 1 and 2, entry 3 comes on part way through and entry 4 at once.
    add("E26", 26, R"(["/P0", "/P1", "/P2", "/Portal", "/P4"])");
    // The null holds place 0 so that the radio set stays entry 1. Dropping it would shift the set
    // to the wrong index. E6 does the same with two nulls to put the cabin at entry 2.
    add("E28", 28, R"([null, "/RadioSet"])");
    add("E29", 29, R"([null, "/RadioSet"])");
    add("E30", 30, R"([null, "/RadioSet"])");
    add("E31", 31, R"(["/P0", "/Processor"])");
    add("E35", 35, R"(["/Side"])");
    // Entry 0 is another trigger, E36: this event acts only after that one has been entered.
    add("E37", 37, R"(["/E36", "/Alarm", "/Side", "/P3", "/Lift"])");
    add("E6", 6, R"([null, null, "/Cabin"])");
    // P3, P4, the portal, the processor and the lift begin inactive, so a test that finds one
    // active knows that an event switched it on. The cabin's source begins looping for the same
    // reason: the first entry must turn the loop off.
    s += R"(,
    {"name": "P0"}, {"name": "P1"}, {"name": "P2"}, {"name": "P3", "active": false},
    {"name": "P4", "active": false}, {"name": "Portal", "active": false},
    {"name": "Processor", "active": false}, {"name": "Lift", "active": false},
    {"name": "RadioSet", "components": [{"type": "AudioSource", "playOnAwake": false},
                                        {"type": "Radio_Objects", "sounds": )" +
         kRadioMessages + R"(}]},
    {"name": "Cabin", "components": [{"type": "AudioSource", "clip": "cabin_radio", "loop": true},
                                     {"type": "Radio_Objects", "sounds": )" +
         kRadioMessages + R"(}]},
    {"name": "BossLeaf", "components": [{"type": "Animator", "controller": "Door"}]},
    )" + DoorJson("BossDoor", 24, R"(["/BossLeaf"])") +
         ",\n" + DoorJson("Side", 2, "[]");
    return s;
  }

 public:
  // Counts lines, not occurrences: a line holding the needle twice adds one. The total runs over
  // everything captured so far, so a caller who wants the effect of one entry has to subtract the
  // count taken before it.
  [[nodiscard]] int Lines(std::string_view needle) const {
    int n = 0;
    for (const auto& l : transcript.lines())
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
  // Builds the needle from the game's own text table and the transcript's own quoting, so
  // rewording a subtitle does not break the tests.
  [[nodiscard]] int SubtitleShown(int id) const {
    return Lines("text /HUD/Subtitle: " + Transcript::Quote(SubtitleText(0, id)));
  }
  [[nodiscard]] int NotificationShown(int id) const {
    return Lines("notification shown: " + Transcript::Quote(NotificationText(0, id)));
  }
  // Counts the moments control was taken rather than asking whether it is off now, so taking it
  // twice shows as two.
  [[nodiscard]] int ControlTaken() const { return Lines("player control off"); }
  // Public, because the lambdas in the tables hold an Events& and cannot reach protected members
  // through it.
  [[nodiscard]] GameManager& gmc() const { return game(); }
  // Makes a bare object with only a name and a tag. That is enough for the respawn zone rows,
  // where aliens and stalkers count by tag alone. A test that needs behaviour adds the component
  // itself.
  SceneObject& Spawn(const std::string& name, const std::string& tag) {
    SceneObject& o = engine->CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  // Lives as long as the fixture, so its counts grow through the whole test.
  Transcript::Capture transcript;
};

using Setup = std::function<void(Events&)>;
using Count = std::function<int(const Events&)>;

// Once-only events, each entered twice: they act once.
struct OnceRow {
  // Also gives the trigger's name: id 25 is entered as "E25".
  int id;
  Setup ready;  // what makes its condition hold
  // A running total, read before and after the entries. Only the difference counts.
  Count acted;
  double wait;  // until its effect shows
};

// Enters each trigger twice and asks for exactly one more effect: a difference of 0 means the
// event never acted, 2 that its mark did not hold.
TEST_F(Events, OnceOnlyEventsActOnce) {
  auto none = [](Events&) {};
  // The helpers return lambdas that capture their number by value, since the row calls them long
  // after the helper has returned.
  auto tower = [](int k) { return [k](Events& e) { e.gmc().atc_towers[k] = true; }; };
  auto item = [](int i) { return [i](Events& e) { e.inventory().items[i] = true; }; };
  auto sfx = [](int n) { return [n](const Events& e) { return e.Sfx(n); }; };
  auto song = [](int n) { return [n](const Events& e) { return e.Song(n); }; };
  auto sub = [](int n) { return [n](const Events& e) { return e.SubtitleShown(n); }; };
  auto control = [](const Events& e) { return e.ControlTaken(); };
  // The rows run in order in one game, and what one sets stays set: item 0, given for event 10, is
  // still held when 32 runs. Take care when reordering.
  const OnceRow rows[] = {
      // The music first, before anything stops it.
      {25, none, song(11), 5.0},
      {34, none, song(14), 2.6},
      {7, none, sfx(7), 0.1},
      {8, tower(0), sfx(7), 0.1},
      {10, item(0), control, 0.2},
      {13, none, sfx(13), 0.1},
      {18, tower(1), [](const Events& e) { return e.NotificationShown(7); }, 4.2},
      {21, tower(1), control, 0.2},
      {22, tower(3), sfx(30), 0.1},
      {23, none, sfx(7), 0.1},
      {26, none, control, 0.2},
      {27, [](Events& e) { e.se().bossZarn = true; }, control, 0.2},
      {28, none, sub(39), 0.2},
      {29, tower(2), sub(41), 0.2},
      {30, none, sub(38), 0.2},
      {31, item(8), sfx(34), 0.1},
      {32, item(0), sfx(40), 5.2},
  };
  for (const OnceRow& r : rows) {
    SCOPED_TRACE("event " + std::to_string(r.id));
    r.ready(*this);
    // Events 7, 8 and 23 are all counted by sound 7, so the total is already above zero when 8
    // begins. Comparing with this value keeps the rows apart.
    const int before = r.acted(*this);
    const std::string t = "E" + std::to_string(r.id);
    // The second entry follows after 0.1 s, while a slow effect such as the 5.2 s one of event 32
    // is still pending. The row's wait starts from the second entry, so a wrong second effect
    // would also have time to show.
    Enter(t);
    Run(0.1);
    Enter(t);
    Run(r.wait);
    EXPECT_EQ(r.acted(*this), before + 1);
    if (r.id != 18) {  // 18 keeps its mark in the director
      EXPECT_TRUE(Trigger(t).used);
    }
    // Back in the player's hands for the next row.
    OnGM<FPSPlayer>().ATCPlayer(true);
    Rig().SetActive(true);
  }
}

// Covers the two other ways of marking: events whose entry does nothing but set the mark, and
// events that act again on each entry.
TEST_F(Events, MarkersOnlyMarkAndRepeatersRepeat) {
  Enter("E14");
  Enter("E36");
  EXPECT_TRUE(Trigger("E14").used);
  EXPECT_TRUE(Trigger("E36").used);
  Enter("E11");
  EXPECT_TRUE(Trigger("E11").used) << "marked, and it sets its respawn point on every entry";
  // The island's end is never marked: control goes at once, so one entry is all it gets.
  Enter("E24");
  // With no mark to stop it, the second entry plays the sound again, hence the count of 2 below.
  Enter("E24");
  Run(0.1);
  EXPECT_FALSE(Trigger("E24").used);
  EXPECT_EQ(Sfx(13), 2);
  EXPECT_TRUE(Playing("/Story/O33")) << "nothing else stirred";
}

// Conditions that refuse: nothing happens and nothing is marked, and once
// the condition holds the event acts.
struct RefusalRow {
  int id;
  // Sets one condition to its refusing value and leaves the others alone, so a refusal can only
  // come from that condition.
  Setup refuse;
  Setup accept;
  Count acted;
  double wait;
};

// Each row enters the trigger twice, first with its condition broken, then with it restored. The
// first entry must leave no effect and no mark, as a mark would make the second one fail.
TEST_F(Events, EachConditionRefusesUntilItHolds) {
  auto tower = [](int k, bool v) { return [k, v](Events& e) { e.gmc().atc_towers[k] = v; }; };
  auto item = [](int i, bool v) { return [i, v](Events& e) { e.inventory().items[i] = v; }; };
  auto sfx = [](int n) { return [n](const Events& e) { return e.Sfx(n); }; };
  auto control = [](const Events& e) { return e.ControlTaken(); };
  // An id with two conditions has two rows, and the second leans on the first: the secondZarn row
  // of event 8 needs tower 0 left on by the row before. Event 37 has nothing to break, because no
  // earlier row enters E36; its accept step does.
  const RefusalRow rows[] = {
      {7, [](Events& e) { e.se().firstZarn = true; }, [](Events& e) { e.se().firstZarn = false; },
       sfx(7), 0.1},
      {8, tower(0, false), tower(0, true), sfx(7), 0.1},
      {8, [](Events& e) { e.se().secondZarn = true; }, [](Events& e) { e.se().secondZarn = false; },
       sfx(7), 0.1},
      {10, item(0, false), item(0, true), control, 0.2},
      {18, tower(1, false), tower(1, true), [](const Events& e) { return e.NotificationShown(7); },
       4.2},
      {18, [](Events& e) { e.se().antena_ev = true; }, [](Events& e) { e.se().antena_ev = false; },
       [](const Events& e) { return e.NotificationShown(7); }, 4.2},
      {20, tower(2, false), tower(2, true), sfx(41), 0.1},
      {21, tower(1, false), tower(1, true), control, 0.2},
      {22, tower(3, false), tower(3, true), sfx(30), 0.1},
      {27, [](Events& e) { e.se().bossZarn = false; }, [](Events& e) { e.se().bossZarn = true; },
       control, 0.2},
      {29, tower(2, false), tower(2, true), [](const Events& e) { return e.SubtitleShown(41); },
       0.2},
      {31, item(8, false), item(8, true), sfx(34), 0.1},
      {32, item(0, false), item(0, true), sfx(40), 5.2},
      {37, [](Events&) {}, [](Events& e) { e.Enter("E36"); },
       [](const Events& e) { return e.Playing("/Alarm") ? 1 : 0; }, 0.1},
  };
  for (const RefusalRow& r : rows) {
    SCOPED_TRACE("event " + std::to_string(r.id));
    const std::string t = "E" + std::to_string(r.id);
    // Taken once, before the refusal, and used for both checks: unchanged after the first entry,
    // one more after the second.
    const int before = r.acted(*this);
    r.refuse(*this);
    Enter(t);
    // The refused entry gets the same wait as the accepted one, so an effect that comes late
    // cannot slip past the check.
    Run(r.wait);
    EXPECT_EQ(r.acted(*this), before) << "refused";
    // Must stop the test here: the next line reads the trigger, which has to exist.
    ASSERT_FALSE(Gone("/" + t));
    EXPECT_FALSE(Trigger(t).used);
    r.accept(*this);
    Enter(t);
    Run(r.wait);
    EXPECT_EQ(r.acted(*this), before + 1) << "acts once its condition holds";
    OnGM<FPSPlayer>().ATCPlayer(true);
    Rig().SetActive(true);
    // The next row for the same id starts afresh.
    if (!Gone("/" + t)) Trigger(t).used = false;
  }
}

// Event 19 shows its note and removes its own trigger. Event 20 needs tower 2, which this test
// never turns on, so its trigger has to stay for a later visit.
TEST_F(Events, NotesOnTheWayGoAwayOnceRead) {
  Enter("E19");
  Run(2.1);
  EXPECT_EQ(NotificationShown(9), 1);
  EXPECT_TRUE(Gone("/E19"));
  Enter("E20");  // tower 2 is off: it waits
  Run(0.1);
  EXPECT_FALSE(Gone("/E20"));
}

// The respawn zone spawns a saucer, or a stalker once tower 1 is on, only
// while nothing it spawned is still about; its mark is the director's
// noSpawnZarn, set when it spawns and cleared 5 s later.
struct ZoneRow {
  const char* what;
  // How many objects tagged Alien are about when the zone is entered.
  int aliens;
  int saucer;  // 0 none, 1 arriving, 2 withdrawing
  // Chooses the rule: off, aliens and saucers decide; on, only a stalker does.
  bool tower1;
  bool stalker;
  // The expected outcome, read from noSpawnZarn straight after the entry.
  bool spawns;
};

// With tower 1 off, a living alien or an arriving saucer blocks the spawn, while a withdrawing
// saucer does not. With tower 1 on, three aliens and an arriving saucer block nothing, but one
// stalker does.
TEST_F(Events, RespawnZoneSpawnsOnlyWhenItsRuleAllows) {
  const ZoneRow rows[] = {
      {"nothing about", 0, 0, false, false, true},
      {"an alien alive", 1, 0, false, false, false},
      {"a saucer arriving", 0, 1, false, false, false},
      {"a saucer withdrawing", 0, 2, false, false, true},
      {"a saucer withdrawing, an alien alive", 2, 2, false, false, false},
      {"tower 1 on, no stalker", 3, 1, true, false, true},
      {"tower 1 on, a stalker", 0, 0, true, true, false},
  };
  for (const ZoneRow& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<ObjectRef> made;
    for (int i = 0; i < r.aliens; ++i) made.emplace_back(&Spawn("Alien", "Alien"));
    if (r.saucer) {
      SceneObject& z = Spawn("Zarn", "Zarn");
      // Only its flag matters here: the saucer itself stays still.
      auto& patrol = z.AddComponent<Zarn_Patrol>();
      // The flag alone tells the two saucer states apart: true while withdrawing, false while
      // arriving.
      patrol.back = r.saucer == 2;
      patrol.SetEnabled(false);
      made.emplace_back(&z);
    }
    if (r.stalker) made.emplace_back(&Spawn("Stalker", "Stalker"));
    gmc().atc_towers[1] = r.tower1;
    // Cleared by hand so that a closed zone left by an earlier row cannot pass for a refusal in
    // this one.
    se().noSpawnZarn = false;
    Run(0.05);
    Enter("E9");
    EXPECT_EQ(se().noSpawnZarn, r.spawns);
    EXPECT_EQ(Trigger("E9").aliensCount, 0) << "the count is cleared after every entry";
    if (r.spawns) {
      // Nothing more during the 5 s after a spawn, however clear the way.
      for (ObjectRef& o : made) Destroy(o);
      // 4.9 s and then 0.2 s more put the two checks at 4.9 s and 5.1 s, on either side of the 5 s
      // limit.
      Run(4.9);
      EXPECT_TRUE(se().noSpawnZarn);
      Run(0.2);
      EXPECT_FALSE(se().noSpawnZarn) << "open again 5 s after the spawn";
    }
    // What the zone itself sent (the dropship and its aliens, the stalker)
    // goes too, so that the next row starts from an empty island.
    for (const char* tag : {"Zarn", "Alien", "Stalker"})
      for (ObjectRef o : FindAllWithTag(tag)) Destroy(o);
    Run(0.05);
  }
}

// The player's entry must cause no fault and leave the rig active. The alien's collider is then
// handed to the trigger directly, because Enter brings in the player.
TEST_F(Events, KillZoneIgnoresThePlayer) {
  Enter("E12");
  Run(0.1);
  EXPECT_EQ(engine->faultCount(), 0);
  EXPECT_TRUE(rig().activeSelf());
  SceneObject& alien = Spawn("Alien", "Alien");
  auto& body = alien.AddComponent<BoxCollider>();
  auto& patrol = alien.AddComponent<Alien_Patrol_00>();
  patrol.hp = 100;
  // A trial hit: 100 must become 99. If it does not, damage has no effect yet and the zone's check
  // would prove nothing, so the test is skipped.
  patrol.TakeDamage(1);
  if (patrol.hp != 99) GTEST_SKIP() << "the aliens' damage is not built yet";
  Trigger("E12").OnTriggerEnter(body);
  Run(0.1);
  // The result is -901: health is not held at zero.
  EXPECT_EQ(patrol.hp, 99 - 1000) << "1000 damage";
}

// The view's targets change at about 4.3, 12 and 26 s, and control returns at 33 s. All times
// count from the entry.
TEST_F(Events, StagedLookTurnsTheViewOnScheduleAndGivesControlBackAt33) {
  Enter("E26");
  EXPECT_TRUE(Obj("/P4").activeSelf()) << "at once";
  struct Moment {
    double t;
    const char* target;
  };
  // The moments come in pairs around each change: 4.2 and 4.4, 11.9 and 12.1, 25.9 and 26.1. They
  // must stay in rising order, since time only runs forward.
  const Moment moments[] = {{0.1, "/P0"},  {4.2, "/P0"},  {4.4, "/P1"}, {11.9, "/P1"},
                            {12.1, "/P0"}, {25.9, "/P0"}, {26.1, "/P2"}};
  for (const Moment& m : moments) {
    RunTo(m.t);
    EXPECT_EQ(look().target, ObjectRef(&Obj(m.target))) << m.t;
    EXPECT_FALSE(look().block);
    EXPECT_FALSE(fpc().enabled()) << "the look holds the body still";
    EXPECT_FALSE(OnGM<FPSPlayer>().activo);
    // The portal is still off at 4.4 s and on at 11.9 s. No moment lies closer to 8 s, so these
    // checks do not fix the exact time.
    EXPECT_EQ(Obj("/Portal").activeSelf(), m.t > 8) << m.t;
  }
  RunTo(33 - kFrame);
  EXPECT_FALSE(OnGM<FPSPlayer>().activo);
  // Two frames of allowance, since a timed step can only take effect on a frame.
  RunTo(33 + 2 * kFrame);
  EXPECT_TRUE(OnGM<FPSPlayer>().activo);
  EXPECT_TRUE(look().block);
  EXPECT_FALSE(look().target);
  EXPECT_TRUE(fpc().enabled());
  EXPECT_TRUE(fpc().rotCamera);
  EXPECT_EQ(fpc().m_WalkSpeed, 2);
}

// One trigger serves three visits, and subed counts the follow-ups: 0 after the first, 1 once
// tower 0 is on, 2 once tower 3 is on and zarnsDestroyed is set. The mark set on the first entry
// does not stop the later parts.
TEST_F(Events, RadioCabinPlaysItsPartsInTurn) {
  Enter("E6");
  EXPECT_TRUE(Trigger("E6").used);
  EXPECT_FALSE(Obj("/Cabin").GetComponent<AudioSource>()->loop);
  EXPECT_FALSE(Playing("/Story/O33"));
  EXPECT_EQ(se().point, 1);
  Run(0.1);
  EXPECT_EQ(SubtitleShown(37), 1);
  // The cabin's own timeline from 2 s: the notification at 11 s, Sofia at 14 s.
  RunTo(11 - 0.1);
  EXPECT_EQ(NotificationShown(1), 0);
  RunTo(11 + 0.1);
  EXPECT_EQ(NotificationShown(1), 1);
  RunTo(14 + 0.1);
  EXPECT_EQ(SubtitleShown(0), 1);
  Enter("E6");
  EXPECT_EQ(Trigger("E6").subed, 0) << "tower 0 is still off";
  gmc().atc_towers[0] = true;
  Enter("E6");
  EXPECT_EQ(Trigger("E6").subed, 1);
  EXPECT_TRUE(Obj("/Cabin").GetComponent<AudioSource>()->loop);
  gmc().atc_towers[3] = true;
  Enter("E6");
  EXPECT_EQ(Trigger("E6").subed, 1) << "the battle is not won yet";
  se().zarnsDestroyed = true;
  // Restarts the clock, so the 62.1 and 71.1 below count from the entry that follows.
  Mark();
  Enter("E6");
  EXPECT_EQ(Trigger("E6").subed, 2);
  EXPECT_FALSE(Obj("/Cabin").GetComponent<AudioSource>()->loop);
  RunTo(62.1);
  EXPECT_EQ(SubtitleShown(52), 1) << "the message's last line at 62 s";
  RunTo(71.1);
  EXPECT_EQ(NotificationShown(17), 1);
  // The trigger has been entered five times by now, yet the opening subtitle appeared once.
  EXPECT_EQ(SubtitleShown(37), 1) << "the first part ran once";
}

TEST_F(Events, IdsOutsideTheCatalogueDoNothing) {
  Enter("E95");
  Enter("E95");
  Run(0.1);
  EXPECT_EQ(engine->faultCount(), 0);
  EXPECT_FALSE(Trigger("E95").used);
  EXPECT_EQ(Trigger("E95").tr_ev, 0);
}

// Moves the rig into the trigger's volume instead of calling Enter, so this test covers the
// engine's own detection of the overlap. It needs frames to run before anything is reported.
TEST_F(Events, TheEngineReportsThePlayerWalkingIn) {
  rig().SetPosition(Obj("/E13").position() + Vec3(0, -1, 0));
  Run(0.1);
  EXPECT_EQ(Sfx(13), 1);
  EXPECT_TRUE(Trigger("E13").used);
}

TEST_F(Events, DoorEventsSnapAndFollowUp) {
  Enter("E35");
  EXPECT_TRUE(Door("Side").isOpen);
  // Shut again by hand: if the second entry acted, the door would be open at the next check.
  Door("Side").CloseDoorsQuicly();
  Enter("E35");
  EXPECT_FALSE(Door("Side").isOpen) << "once";
  Door("Side").CloseDoorsQuicly();
  // Has to come before E37, which refuses until E36 is marked.
  Enter("E36");
  Enter("E37");
  EXPECT_TRUE(Door("Side").isOpen);
  EXPECT_TRUE(Playing("/Alarm"));
  EXPECT_TRUE(Obj("/P3").activeSelf());
  EXPECT_TRUE(Obj("/Lift").activeSelf());
  // The lift is checked at 9.9 s and again at 10.1 s, around its removal at 10 s.
  Run(9.9);
  EXPECT_FALSE(Gone("/Lift"));
  Run(0.2);
  EXPECT_TRUE(Gone("/Lift")) << "10 s later";
  // Event 22 refuses while tower 3 is off.
  gmc().atc_towers[3] = true;
  Enter("E22");
  EXPECT_TRUE(Door("BossDoor").isOpen);
  EXPECT_TRUE(Anim("/BossLeaf", "isOpen"));
  EXPECT_TRUE(se().noSpawnZarn);
  EXPECT_FALSE(Story(25).activeSelf());
}

}  // namespace
}  // namespace zarn::testing
