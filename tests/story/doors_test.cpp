// The door rules: refusals with the locked clip and their hints, opening
// with keys and flags, the laboratory's doors, the story's operations, the
// locker and the spaceship's door, and the use ray's call.
#include <functional>

#include "StoryFixture.h"
#include "cinematics/CamDoorEvent.h"
#include "hud/MissionWaypoint.h"
#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "hud/UI.h"
#include "platform/physics/BoxCollider.h"
#include "player/Objects.h"
#include "player/PlayerRc.h"
#include "story/Door_Locker.h"
#include "story/Door_Ship.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::testing {
namespace {

// Every rule once, on a door named after it; rules whose leaf is o0 use
// the door itself as its leaf.
std::string RuleDoors() {
  // Objects are positional: entry 0 is o0, entry 1 is o1, and null keeps a place empty. Door 31
  // thus gets its camera at 1 and the hum at 3, and door 38 its seal at 1.
  std::string s;
  for (int id = 0; id <= 39; ++id) {
    const std::string name = "R" + std::to_string(id);
    std::string objects = "[\"/" + name + "\"]";
    // Doors 9 and 14 share one leaf, so opening Side once changes how both of them answer.
    if (id == 9 || id == 14) objects = R"(["/Side"])";
    if (id == 20) objects = R"(["/Bars"])";
    if (id == 22) objects = R"(["/Lock"])";
    if (id == 35) objects = R"(["/Knob"])";
    if (id == 31) objects = R"([null, "/DoorCam", null, "/Hum"])";
    if (id == 38) objects = R"([null, "/Seal"])";
    // The leading comma makes each piece fit behind an existing entry of a JSON list, so the
    // result cannot stand first in one.
    s += ",\n" + DoorJson(name, id, objects);
  }
  // Side follows rule 2, which refuses uses, so a test has to open it with OpenDoorQuickly. Knob
  // and DoorCam start inactive so that a test can see them being switched on.
  return s + ",\n" + DoorJson("Side", 2, "[]") + R"(,
    {"name": "Bars"}, {"name": "Lock", "components": [{"type": "Objects", "id": 44}]},
    {"name": "Knob", "active": false}, {"name": "Seal"},
    {"name": "DoorCam", "active": false, "components": [{"type": "CamDoorEvent"}]},
    {"name": "Hum", "components": [{"type": "AudioSource", "loop": true, "clip": "hotel_alarm"}]})";
}

// Adds forty rule doors to the story game and reads results back from a transcript. The counters
// below run from the start of the test, so a check either takes a reading first and compares the
// difference, or relies on nothing earlier having matched.
class DoorRules : public StoryGame {
 public:
  [[nodiscard]] std::string Extra() const override { return RuleDoors(); }
  // A line counts once, however often the needle occurs in it.
  [[nodiscard]] int Lines(const std::string& needle) const {
    int n = 0;
    for (const auto& l : transcript.lines())
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
  // Times a line of the HUD showed this text.
  [[nodiscard]] int Shown(std::string_view text) const {
    // The separator and the quoted form are part of the needle, so a longer line that merely
    // contains this text is not counted.
    return Lines(": " + Transcript::Quote(text));
  }
  // Hints of any kind shown so far: notifications and subtitle lines.
  [[nodiscard]] int Hints() const {
    // Clearing the subtitle also writes a line that matches the second needle, so those lines are
    // taken off again. One notification plus a subtitle that is shown and then cleared gives 1 + 2
    // - 1 = 2.
    return Lines("notification shown:") + Lines("text /HUD/Subtitle: \"") -
           Lines("text /HUD/Subtitle: \"\"");
  }
  // Matches by text and not by id, so two ids with the same wording would be counted together.
  [[nodiscard]] int Notified(int id) const {
    return Lines("notification shown: " + Transcript::Quote(NotificationText(0, id)));
  }
  [[nodiscard]] Doors& R(int id) const { return Door("R" + std::to_string(id)); }
  void UseR(int id) { Use("R" + std::to_string(id)); }
  [[nodiscard]] GameManager& gmc() const { return game(); }
  // Each test gets a new fixture from googletest and with it a new capture, so counts do not carry
  // over between tests.
  Transcript::Capture transcript;
};

using Setup = std::function<void(DoorRules&)>;

// A refused use: the locked clip (or, where the rule says, the opening
// clip), a hint for some, and the door as it was.
struct Refusal {
  const char* what;
  // Picks both the door R<id> and the rule it follows.
  int id;
  // Runs on the game shared by the whole table, and what it changes stays in force for the rows
  // after it.
  Setup setup;
  const char* clip;
  int subtitle;      // shown, -1 none
  int notification;  // shown, -1 none
};

// All rows run in one game, so their order matters. The second row for door 10 sets evs[5] for
// good and has to come after the row that expects the hints.
TEST_F(DoorRules, RefusalsPlayTheirClipAndHintsAndChangeNothing) {
  auto none = [](DoorRules&) {};
  // Opens the door past its rule, so the refused use meets an open door and must leave it open.
  // The id is captured by value because the returned lambda outlives this call.
  auto openedByStory = [](int id) { return [id](DoorRules& d) { d.R(id).OpenDoorQuickly(); }; };
  const Refusal rows[] = {
      {"alien room before the alien event's count", 1, [](DoorRules& d) { d.se().evCount = 3; },
       "door_locked", -1, -1},
      {"alien room during the event", 1,
       [](DoorRules& d) {
         // The second flag is set and the third is not, which keeps the door refused. With only
         // the first flag set, the same count starts the event instead, as
         // AlienRoomAtFourFollowsTheEvent shows.
         d.se().evCount = 4;
         d.se().alien_event = {true, true, false};
       },
       "door_locked", -1, -1},
      {"always locked, opened by a story event", 2, openedByStory(2), "door_locked", -1, -1},
      {"always locked", 3, openedByStory(3), "door_locked", -1, -1},
      {"always locked", 5, openedByStory(5), "door_locked", -1, -1},
      {"always locked", 6, openedByStory(6), "door_locked", -1, -1},
      {"always locked", 7, openedByStory(7), "door_locked", -1, -1},
      {"locked while closed", 4, none, "door_locked", -1, -1},
      {"locked while closed", 17, none, "door_locked", -1, -1},
      {"warehouse office without its key: the hints", 10, none, "door_locked", 9, 4},
      {"warehouse office once object 11 was used: no hints", 10,
       [](DoorRules& d) { d.se().evs[5] = true; }, "door_locked", -1, -1},
      {"tower hut without key 4", 11, none, "door_locked", -1, -1},
      {"tower hut without key 4", 12, none, "door_locked", -1, -1},
      {"without key 6: the opening clip and \"closed\"", 13, none, "door_open", 21, -1},
      {"without key 7: the opening clip", 16, none, "door_open", -1, -1},
      {"without key 12", 18, none, "door_locked", -1, -1},
      {"without key 12", 19, none, "door_locked", -1, -1},
      {"without key 12", 20, none, "door_locked", -1, -1},
      {"without key 9", 21, none, "door_locked", -1, -1},
      {"its lock not used", 22, none, "door_open", -1, -1},
      {"without key 20", 25, none, "door_locked", -1, -1},
      {"without key 21", 26, none, "door_locked", -1, -1},
      {"blocked", 28, [](DoorRules& d) { d.R(28).block = true; }, "door_locked", -1, -1},
      {"always locked", 29, none, "door_locked", -1, -1},
      {"without key 22", 30, none, "door_locked", -1, -1},
      {"locked while closed", 32, none, "door_locked", -1, -1},
      {"without key 24", 33, none, "door_locked", -1, -1},
      {"without the knob: \"the knob is missing\"", 35, none, "door_locked", 63, -1},
      {"without key 26", 36, none, "door_locked", -1, -1},
      {"blocked", 37, [](DoorRules& d) { d.R(37).block = true; }, "door_locked", -1, -1},
  };
  for (const Refusal& r : rows) {
    SCOPED_TRACE(std::to_string(r.id) + ": " + r.what);
    // Has to come before the readings below. For door 2 the setup opens the door, so wasOpen read
    // earlier would be false and the unchanged-state check would fail.
    r.setup(*this);
    const bool wasOpen = R(r.id).isOpen;
    const int clips = Plays(r.clip), opens = Plays("door_open");
    const int sub = r.subtitle >= 0 ? Shown(SubtitleText(0, r.subtitle)) : 0;
    const int note = r.notification >= 0 ? Notified(r.notification) : 0;
    // Counts hints of every kind, so a row that expects none also catches a hint with the wrong
    // text.
    const int hints = Hints();
    UseR(r.id);
    // Both rows for door 10 wait the full time: the first so that its late notification lands in
    // its own row and not in a later row's count, the second to show that none is on its way.
    Run(r.id == 10 ? 3.1 : 0.1);  // the warehouse's notification comes after 3 s
    EXPECT_EQ(Plays(r.clip), clips + 1);
    // Doors 13, 16 and 22 refuse with the opening clip itself, so its count has just risen by one
    // and cannot be held to the old value. The std::string makes this compare text and not
    // pointers.
    if (std::string(r.clip) != "door_open") {
      EXPECT_EQ(Plays("door_open"), opens);
    }
    EXPECT_EQ(R(r.id).isOpen, wasOpen);
    // The animator's flag is checked beside the field, since a refusal must leave both alone.
    EXPECT_EQ(Anim("/R" + std::to_string(r.id), "isOpen"), wasOpen);
    if (r.subtitle >= 0) {
      EXPECT_EQ(Shown(SubtitleText(0, r.subtitle)), sub + 1);
    }
    if (r.notification >= 0) {
      EXPECT_EQ(Notified(r.notification), note + 1);
    }
    if (r.subtitle < 0 && r.notification < 0) {
      EXPECT_EQ(Hints(), hints) << "no hint";
    }
  }
  // The warehouse's hint also points the mission marker at the warehouse.
  EXPECT_EQ(FindWithTag<MissionWaypoint>("MainCamera")->target,
            FindWithTag<MissionWaypoint>("MainCamera")->positions.at(4));
}

// Opening uses: the key or the flag is there.
struct Opening {
  int id;
  Setup setup;
  // A path from the scene's root; in each row here it is the door itself.
  const char* leaf;  // whose animator opens
};

// Items stay in the inventory from row to row. Doors 11 and 12 share key 4, and doors 18 and 19
// share key 12, so the second of each pair already has its key before its own setup runs.
TEST_F(DoorRules, KeysAndFlagsOpenTheirDoors) {
  // Returns a setup that puts item i in the inventory; i is copied because the lambda is called
  // long after item() has returned.
  auto item = [](int i) { return [i](DoorRules& d) { d.inventory().items[i] = true; }; };
  auto none = [](DoorRules&) {};
  const Opening rows[] = {
      {8, none, "/R8"},
      {15, none, "/R15"},
      {10, item(2), "/R10"},
      {11, item(4), "/R11"},
      {12, item(4), "/R12"},
      {13, item(6), "/R13"},
      {16, item(7), "/R16"},
      {18, item(12), "/R18"},
      {19, item(12), "/R19"},
      {21, item(9), "/R21"},
      {25, item(20), "/R25"},
      {26, item(21), "/R26"},
      {28, none, "/R28"},
      {30, item(22), "/R30"},
      {33, item(24), "/R33"},
      {36, item(26), "/R36"},
      {37, none, "/R37"},
      {1, [](DoorRules& d) { d.se().evCount = 4; }, "/R1"},  // before the alien event
  };
  for (const Opening& r : rows) {
    SCOPED_TRACE(r.id);
    r.setup(*this);
    // Read after the setup, so the expected rise of one belongs to the use alone.
    const int opens = Plays("door_open");
    UseR(r.id);
    EXPECT_TRUE(R(r.id).isOpen);
    EXPECT_EQ(Plays("door_open"), opens + 1);
    EXPECT_TRUE(Anim(r.leaf, "isOpen"));
  }
}

TEST_F(DoorRules, DoorsWithTheirOwnWays) {
  // 20: key 12 takes the bars away.
  inventory().items[12] = true;
  // The door opens within the use, while the bars are looked for after a short run that gives
  // their removal time to take effect.
  UseR(20);
  EXPECT_TRUE(R(20).isOpen);
  Run(0.1);
  EXPECT_TRUE(Gone("/Bars"));
  // 22: a used lock lets it open, with the locked clip in the lock's role.
  Obj("/Lock").GetComponent<Objects>()->used = true;
  const int locked = Plays("door_locked");
  UseR(22);
  EXPECT_TRUE(R(22).isOpen);
  // The clips are swapped compared with the refusal table: an unused lock refuses with door_open,
  // a used one opens with door_locked.
  EXPECT_EQ(Plays("door_locked"), locked + 1);
  // 35: the knob goes on and the door opens.
  inventory().items[25] = true;
  UseR(35);
  EXPECT_TRUE(R(35).isOpen);
  EXPECT_TRUE(Obj("/Knob").activeSelf());
  EXPECT_TRUE(Anim("/R35", "isOpen"));
  // The notification comes some time after the use, so it is looked for after 2.1 s. Nothing
  // earlier in this test shows it, which is why the plain count of 1 is enough.
  Run(2.1);
  EXPECT_EQ(Notified(24), 1);
  // 9, 14: the opening clip while the door on o0 is shut, silence once it is open.
  const int opens = Plays("door_open");
  UseR(9);
  EXPECT_EQ(Plays("door_open"), opens + 1);
  // The count checked after the next use covers this call too: opening Side quickly plays no
  // opening clip either.
  Door("Side").OpenDoorQuickly();
  UseR(14);
  EXPECT_EQ(Plays("door_open"), opens + 1);
  EXPECT_FALSE(R(9).isOpen);
  // 23, 24: the opening clip while closed, and nothing opens.
  UseR(23);
  EXPECT_EQ(Plays("door_open"), opens + 2);
  EXPECT_FALSE(R(23).isOpen);
}

// Walks door 1 through its event with three uses: the first starts it, the second is refused while
// it runs, the third opens the door. The flags are set by hand in place of the event itself.
TEST_F(DoorRules, AlienRoomAtFourFollowsTheEvent) {
  se().evCount = 4;
  se().alien_event = {true, false, false};
  const int opens = Plays("door_open");
  UseR(1);
  EXPECT_EQ(R(1).evDoors, 1) << "the event begins";
  EXPECT_FALSE(R(1).isOpen);
  Run(3.1);
  EXPECT_EQ(Shown(ui().messages.at(0)), 1) << "the warning in English";
  UseR(1);
  EXPECT_FALSE(R(1).isOpen) << "refused until the event is over";
  se().alien_event = {true, true, true};
  UseR(1);
  EXPECT_TRUE(R(1).isOpen);
  // The reading was taken before the first use, so this also shows that starting the event and
  // being refused played no opening clip.
  EXPECT_EQ(Plays("door_open"), opens + 1);
  EXPECT_TRUE(se().mainDoor) << "OpenDoor tells the director";
}

// Calls the operations directly, so rule 4, which refuses a use while closed, does not get in the
// way.
TEST_F(DoorRules, StoryOperationsOpenCloseAndBlock) {
  Doors& d = R(4);
  d.block = true;
  d.CloseDoorsQuicly();
  EXPECT_TRUE(d.block) << "snapping shut leaves a block";
  EXPECT_TRUE(Anim("/R4", "isClosing"));
  d.OpenDoorQuickly();
  EXPECT_FALSE(d.block) << "every opening unblocks";
  EXPECT_TRUE(d.isOpen);
  // Set again because the quick opening has just cleared it; OpenDoor has to be seen clearing it
  // by itself.
  d.block = true;
  d.OpenDoor();
  EXPECT_FALSE(d.block);
  EXPECT_TRUE(se().mainDoor);
  const int closes = Plays("door_close");
  // The counterpart of OpenDoor: it takes back the director's mainDoor flag as well as closing the
  // door.
  d.CloseDoors();
  EXPECT_FALSE(d.isOpen);
  EXPECT_FALSE(se().mainDoor);
  EXPECT_EQ(Plays("door_close"), closes + 1);
  d.ResetAnim();
  EXPECT_FALSE(Anim("/R4", "isClosing"));
  // Door_17 works the leaf o0; closing it leaves the door marked open.
  R(8).Door_17(true);
  EXPECT_TRUE(R(8).isOpen);
  // After this, isOpen and the animator disagree, so the field cannot be read as the leaf's
  // position on a door worked this way.
  R(8).Door_17(false);
  EXPECT_TRUE(R(8).isOpen);
  EXPECT_FALSE(Anim("/R8", "isOpen"));
  EXPECT_TRUE(Anim("/R8", "isClosing"));
  // 39's animation end also takes its collision box away.
  R(39).ResetAnim();
  EXPECT_FALSE(Obj("/R39").GetComponent<BoxCollider>()->enabled());
  // Door 38 has not been reset here; its box is still on, as the door was built.
  EXPECT_TRUE(Obj("/R38").GetComponent<BoxCollider>()->enabled());
}

// Door 8 opens without a key, so the outcome depends on the ray reaching it and on the player
// being passed along.
TEST_F(DoorRules, TheUseRayTellsTheDoorWhoOpensIt) {
  auto& rc = *Rig().GetComponent<PlayerRc>();
  SceneObject& door = Obj("/R8");
  door.SetPosition(rc.beam->position() + Vec3(0, 0, 1.5f));
  // One frame passes between moving the door and casting the ray, so the ray is not cast against a
  // door moved in the same instant.
  engine->Step(kFrame);
  rc.Interact();
  EXPECT_TRUE(R(8).player);
  EXPECT_TRUE(R(8).isOpen);
}

// The laboratory's doors, with the laboratory's director.
class LabDoors : public DoorRules {
 protected:
  // The chapter is set before the scene loads, and Directors adds the component that lab() later
  // looks up on SME. A fixture without that component cannot use lab(), which dereferences the
  // result unchecked.
  void BeforeLoad() override { game().chapter = 2; }
  [[nodiscard]] std::string Directors() const override {
    return R"(, {"type": "Scene_Events_Lab"})";
  }

 public:
  [[nodiscard]] Scene_Events_Lab& lab() const {
    return *Obj("/SME").GetComponent<Scene_Events_Lab>();
  }
};

// Tries each door with its flag off and then on, so a door that ignored its flag would fail one
// half.
TEST_F(LabDoors, LaboratoryFlagsOpenTheirDoors) {
  struct Row {
    int id;
    int event;
  };
  for (const Row r : {Row{27, 0}, Row{34, 7}, Row{38, 0}, Row{39, 7}}) {
    SCOPED_TRACE(r.id);
    // The rows share flags: door 27 leaves events[0] set, and door 38 would open on its first use
    // if it were not cleared here.
    lab().events[r.event] = false;
    const int locked = Plays("door_locked");
    UseR(r.id);
    EXPECT_FALSE(R(r.id).isOpen);
    EXPECT_EQ(Plays("door_locked"), locked + 1);
    lab().events[r.event] = true;
    UseR(r.id);
    EXPECT_TRUE(R(r.id).isOpen);
  }
  Run(0.1);
  EXPECT_TRUE(Gone("/Seal")) << "38 also removes its o1";
}

// Door 31 goes through four states: refused without its key, handed to the camera with the key and
// events[3], refused while blocked, and opened with events[6] once the block is gone.
TEST_F(LabDoors, CameraDoorHandsTheViewToItsCamera) {
  UseR(31);
  EXPECT_FALSE(R(31).isOpen) << "no key 23";
  inventory().items[23] = true;
  lab().events[3] = true;
  UseR(31);
  EXPECT_TRUE(R(31).block);
  EXPECT_FALSE(R(31).isOpen);
  EXPECT_EQ(Sfx(19), 1);
  EXPECT_TRUE(Obj("/DoorCam").activeSelf());
  // The camera's script holds the rig that has just been switched off.
  EXPECT_EQ(Obj("/DoorCam").GetComponent<CamDoorEvent>()->player, ObjectRef(&Rig()));
  EXPECT_FALSE(Rig().activeSelf());
  EXPECT_TRUE(ui().closeButton->activeSelf());
  for (ObjectRef& c : ui().controls) EXPECT_FALSE(c->activeSelf());
  Run(0.1);
  EXPECT_TRUE(Gone("/Hum"));
  // Blocked now: refused whatever the flags say, until its sequence ends.
  lab().events[6] = true;
  UseR(31);
  EXPECT_FALSE(R(31).isOpen);
  // Cleared by hand in place of the sequence's end. The use after it differs from the refused one
  // only in this flag, which shows that block outranks events[6].
  R(31).block = false;
  UseR(31);
  EXPECT_TRUE(R(31).isOpen);
}

// With the same key but events[3] left unset, the door opens at once and the camera takes no part.
TEST_F(LabDoors, CameraDoorOpensBeforeTheSymbolsWithItsNotification) {
  inventory().items[23] = true;
  UseR(31);
  EXPECT_TRUE(R(31).isOpen);
  Run(2.1);
  EXPECT_EQ(Notified(23), 1);
}

// The locker and the spaceship's door.
class OtherDoors : public StoryGame {
 public:
  // The locker's sounds are listed opening first, closing second. The ship door's box is a
  // trigger, though the test below calls its handler directly and moves no body into it.
  [[nodiscard]] std::string Extra() const override {
    return R"(,
    {"name": "Locker", "tag": "Door_Locker", "position": [0, -300, 0], "components": [
      {"type": "BoxCollider"}, {"type": "Animator", "controller": "Locker"},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "Door_Locker", "sounds": ["locker_open", "locker_close"]}]},
    {"name": "ShipDoor", "position": [0, -400, 0], "components": [
      {"type": "BoxCollider", "size": [3, 3, 1], "isTrigger": true},
      {"type": "Animator", "controller": "ShipDoor"},
      {"type": "AudioSource", "clip": "ship_door", "playOnAwake": false}, {"type": "Door_Ship"}]})";
  }
};

// Door_Event starts a swing and sets block; until BlockFalse or CloseDoor ends that swing, further
// calls do nothing. The box is off during the opening swing and on again after it.
TEST_F(OtherDoors, LockerIgnoresUsesWhileItsLeafSwings) {
  auto& locker = *Obj("/Locker").GetComponent<Door_Locker>();
  auto& box = *Obj("/Locker").GetComponent<BoxCollider>();
  locker.Door_Event();
  EXPECT_TRUE(locker.isOpen);
  EXPECT_TRUE(locker.block);
  EXPECT_FALSE(box.enabled());
  EXPECT_TRUE(Anim("/Locker", "open"));
  EXPECT_EQ(Plays("locker_open"), 1);
  locker.Door_Event();
  EXPECT_EQ(Plays("locker_close"), 0) << "busy";
  locker.BlockFalse();  // the opening clip's end
  EXPECT_TRUE(box.enabled());
  locker.Door_Event();
  EXPECT_TRUE(Anim("/Locker", "close"));
  EXPECT_FALSE(Anim("/Locker", "open"));
  EXPECT_EQ(Plays("locker_close"), 1);
  // isOpen turns true when opening starts but false only when closing ends, so during both swings
  // it reads true.
  EXPECT_TRUE(locker.isOpen) << "until the closing clip ends";
  locker.Door_Event();
  EXPECT_EQ(Plays("locker_open"), 1);
  locker.CloseDoor();
  EXPECT_FALSE(locker.isOpen);
  EXPECT_FALSE(locker.block);
  EXPECT_TRUE(box.enabled());
  // Only id 0 acts.
  locker.id = 1;
  // The locker is closed and unblocked at this point, so its id is the one thing left to stop it.
  locker.Door_Event();
  EXPECT_FALSE(locker.isOpen);
}

// Runs the same cycle without calling BlockFalse or CloseDoor: the animation clips must do it,
// each within the second it is given.
TEST_F(OtherDoors, LockerClipsEndTheSwingByThemselves) {
  auto& locker = *Obj("/Locker").GetComponent<Door_Locker>();
  locker.Door_Event();
  Run(1);
  EXPECT_FALSE(locker.block) << "the opening clip's last key frame";
  locker.Door_Event();
  Run(1);
  EXPECT_FALSE(locker.isOpen) << "the closing clip's last key frame";
}

// The alien goes first on purpose: once the player has set door_nave, a wrongly accepted alien
// could no longer be told apart. The single play at the end confirms that the alien made no sound
// either.
TEST_F(OtherDoors, ShipDoorOpensForThePlayerOnly) {
  auto& ship = *Obj("/ShipDoor").GetComponent<Door_Ship>();
  SceneObject& alien = engine->CreateObject("Alien");
  alien.SetTag("Alien");
  ship.OnTriggerEnter(alien.AddComponent<BoxCollider>());
  EXPECT_FALSE(Anim("/ShipDoor", "door_nave"));
  ship.OnTriggerEnter(*Rig().GetComponent<CharacterController>());
  EXPECT_TRUE(Anim("/ShipDoor", "door_nave"));
  EXPECT_EQ(Plays("ship_door"), 1);
}

}  // namespace
}  // namespace zarn::testing
