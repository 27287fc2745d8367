#pragma once
// The base scene with its island rig in play, and a small "Island" scene
// built from text: the director on "SME" with its story objects
// /Story/O00 .. /Story/O40, the hotel corridor's six trigger events and its
// doors with their own objects, wired as content/scenes/Island/triggers.json
// and doors.json wire them. Tests add further triggers and doors with Add().
#include <string>

#include "../player/PlayerFixture.h"
#include "audio/SoundEffects.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/Inventory.h"
#include "player/LookAt.h"
#include "story/Doors.h"
#include "story/Scene_Events.h"
#include "story/Tr_Events.h"

namespace zarn::testing {

inline constexpr const char* kDoorSounds = R"(["door_open", "door_locked", "door_close"])";
inline const std::string kRadioMessages =
    R"(["radio_message_0", "radio_message_1", "radio_message_2"])";

// One door: tagged "Door", its own animator and emitter.
inline std::string DoorJson(const std::string& name, int id, const std::string& objects,
                            bool open = false, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "tag": "Door", "position": [0, -200, 0], "components": [
      {"type": "BoxCollider", "size": [2, 2.6, 0.1]},
      {"type": "Animator", "controller": "Door"},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "Doors", "id": )" +
         std::to_string(id) + R"(, "isOpen": )" + (open ? "true" : "false") + R"(, "sounds": )" +
         kDoorSounds + R"(, "objects": )" + objects + extra + "}]}";
}

// One trigger volume with its event, out of the player's way until a test
// puts the player into it: volumes stand in a row 100 m under the floor.
inline std::string TriggerJson(const std::string& name, int id, const std::string& objects) {
  static int slot = 0;
  const std::string at = "[" + std::to_string(10 * (slot++ % 100)) + ", -100, 0]";
  return R"({"name": ")" + name + R"(", "position": )" + at + R"(, "components": [
      {"type": "BoxCollider", "size": [2.2, 3, 1], "isTrigger": true},
      {"type": "Tr_Events", "id": )" +
         std::to_string(id) + R"(, "objects": )" + objects + "}]}";
}

inline std::string HotelSceneJson(const std::string& more, const std::string& directors = "") {
  std::string story, refs;
  for (int i = 0; i <= 40; ++i) {
    const std::string n = (i < 10 ? "O0" : "O") + std::to_string(i);
    refs += std::string(i ? ", " : "") + "\"/Story/" + n + "\"";
    const bool startsHidden = i == 5 || i == 6 || i == 26 || i == 31;
    std::string comps;
    if (i == 9)  // the front door
      comps = R"(, "tag": "Door", "components": [{"type": "Animator", "controller": "Door"},
          {"type": "AudioSource", "playOnAwake": false},
          {"type": "Doors", "id": 2, "sounds": )" +
              std::string(kDoorSounds) + R"(, "objects": []}])";
    if (i == 11 || i == 12 || i == 15 || i == 16 || i == 19 || i == 25 || i == 34 || i == 35)
      comps = R"(, "components": [{"type": "AudioSource", "playOnAwake": false}])";  // emitters
    if (i == 10)  // the hotel's light shafts
      comps = R"(, "components": [{"type": "VolumetricLight", "enabled": false}])";
    if (i == 33)
      comps =
          R"(, "components": [{"type": "AudioSource", "clip": "hotel_radio_song", "loop": true}])";
    story += std::string(i ? ",\n" : "") + R"({"name": ")" + n + R"(", "active": )" +
             (startsHidden ? "false" : "true") + comps + "}";
  }
  // The director's hotel lights, lamps and red lights, spawn points and
  // templates, as many as the island's director has.
  std::string lists, hotel;
  auto list = [&](const char* field, const char* name, int n, const std::string& comps) {
    lists += std::string(", \"") + field + "\": [";
    for (int i = 0; i < n; ++i) {
      const std::string path = std::string("/Hotel/") + name + std::to_string(i);
      lists += std::string(i ? ", " : "") + "\"" + path + "\"";
      hotel += std::string(hotel.empty() ? "" : ",\n") + R"({"name": ")" + name +
               std::to_string(i) + "\"" + comps + "}";
    }
    lists += "]";
  };
  list("lights_hotel", "Light", 7, "");
  list("lamps_hotel", "Lamp", 7, R"(, "components": [{"type": "MeshRenderer"},
      {"type": "SetMaterial", "mats": [{"name": "Lit"}, {"name": "Off"}]}])");
  list("rp_hotel", "Red", 2, "");
  list("positions", "Point", 10, "");
  list("templates", "Template", 11, R"(, "active": false)");
  return R"({"objects": [
    {"name": "SME", "tag": "SME", "components": [{"type": "Scene_Events", "objects": [)" +
         refs + "]" + lists + "}" + directors + R"(]},
    {"name": "Story", "children": [)" +
         story + R"(]},
    {"name": "Hotel", "children": [)" +
         hotel + R"(]},
    )" + DoorJson("Door0", 0, R"(["/T3", "/RoomDoor", "/Alarm", "/AmbushLight"])") +
         ",\n" + DoorJson("RoomDoor", 8, R"(["/RoomDoor"])", true) + ",\n" +
         DoorJson("Door1", 1, "[]") + ",\n" +
         TriggerJson("T0", 0, R"(["/Door0", null, "/CrossGate", "/Door1", "/TV", "/Radio"])") +
         ",\n" + TriggerJson("T1", 1, "[]") + ",\n" + TriggerJson("T2", 2, "[]") + ",\n" +
         TriggerJson("T3", 3, R"(["/T2", "/RoomDoor", "/Painting", "/PaintingTorn"])") + ",\n" +
         TriggerJson("T4", 4, R"(["/RoomDoor", "/RoomDoor", "/Figure", "/Figure/Face"])") + ",\n" +
         TriggerJson("T5", 5, R"(["/Door1"])") + R"(,
    {"name": "TV", "components": [{"type": "AudioSource", "clip": "hotel_tv_static", "loop": true}]},
    {"name": "Radio", "components": [{"type": "AudioSource", "clip": "hotel_radio_song", "loop": true}]},
    {"name": "Painting"},
    {"name": "PaintingTorn", "active": false},
    {"name": "Figure", "active": false, "children": [{"name": "Face", "position": [0, 1.6, 0]}]},
    {"name": "CrossGate", "active": false},
    {"name": "Alarm", "components": [{"type": "AudioSource", "clip": "hotel_alarm", "loop": true, "playOnAwake": false}]},
    {"name": "AmbushLight", "active": false})" +
         more + "\n]}";
}

class StoryGame : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    BeforeLoad();
    engine->scenes().LoadFromJson("Island", Json::parse(HotelSceneJson(Extra(), Directors())),
                                  "story-test");
    engine->Step(kFrame);  // everything starts
    Mark();
  }
  // Set-up before the scene arrives (the chapter, say).
  virtual void BeforeLoad() {}
  // Further objects for the scene, each starting with a comma.
  [[nodiscard]] virtual std::string Extra() const { return ""; }
  // Further directors on "SME", each starting with a comma.
  [[nodiscard]] virtual std::string Directors() const { return ""; }

 public:  // for the tables' lambdas
  [[nodiscard]] SceneObject& Obj(const std::string& path) const {
    ObjectRef o = engine->scenes().Get("Island")->Find(path);
    if (!o) throw GameFault("no object " + path);
    return *o;
  }
  [[nodiscard]] bool Gone(const std::string& path) const {
    return !engine->scenes().Get("Island")->Find(path);
  }
  [[nodiscard]] Tr_Events& Trigger(const std::string& name) const {
    return *Obj("/" + name).GetComponent<Tr_Events>();
  }
  [[nodiscard]] Doors& Door(const std::string& name) const {
    return *Obj("/" + name).GetComponent<Doors>();
  }
  [[nodiscard]] Scene_Events& se() const { return *Obj("/SME").GetComponent<Scene_Events>(); }
  [[nodiscard]] SceneObject& Story(int i) const {
    return Obj("/Story/" + std::string(i < 10 ? "O0" : "O") + std::to_string(i));
  }
  [[nodiscard]] bool StoryGone(int i) const {
    return Gone("/Story/" + std::string(i < 10 ? "O0" : "O") + std::to_string(i));
  }
  // The island rig, found even while a cut scene has it switched off.
  [[nodiscard]] SceneObject& Rig() const {
    return *engine->scenes().Get("Base")->Find("/Players/Player0");
  }
  [[nodiscard]] Inventory& inventory() const { return OnGM<Inventory>(); }
  [[nodiscard]] LookAt& look() const { return *FindWithTag<LookAt>("MainCamera"); }
  [[nodiscard]] Menu_Game& menu() const { return *FindWithTag<Menu_Game>("Menu"); }

  // The player walks into the volume (the engine's report of the entry).
  void Enter(const std::string& trigger) {
    Trigger(trigger).OnTriggerEnter(*Rig().GetComponent<CharacterController>());
  }
  // The use button on the door, as the interaction ray presses it.
  void Use(const std::string& door) {
    Doors& d = Door(door);
    d.CheckWhoOpenDoor(true);
    d.Door_Event();
  }

  [[nodiscard]] int Plays(const std::string& clip) const { return audio().PlayCount(clip); }
  [[nodiscard]] int Sfx(int n) const { return Plays(effects().sounds.at(n)->name); }
  [[nodiscard]] int Song(int n) const { return Plays(music().songs.at(n)->name); }
  [[nodiscard]] bool Playing(const std::string& path) const {
    return Obj(path).GetComponent<AudioSource>()->isPlaying();
  }
  [[nodiscard]] bool Anim(const std::string& path, const char* param) const {
    return Obj(path).GetComponent<Animator>()->GetBool(param);
  }
  void Run(double seconds) { RunTo(Now() + seconds); }

  // Whether the island director's operations are in: its counter rises when
  // asked. Until then the tests set the counter where EventCount would.
  [[nodiscard]] bool DirectorCounts() {
    const int before = se().evCount;
    se().EventCount();
    const bool counts = se().evCount == before + 1;
    se().evCount = before;
    return counts;
  }
};

}  // namespace zarn::testing
