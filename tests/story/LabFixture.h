/*
 * Sets up the laboratory for the tests that derive from it and gives them short ways to reach its
 * parts. SetUp brings up the base game, loads the scene text and sets the clock to zero once the
 * director has started. The accessors look their target up again on each call, so they follow a
 * change of rig or a destroyed object instead of keeping an old reference. The screen, sound and
 * control helpers read the shared services of the base scene, not the laboratory's own objects.
 */
#pragma once
// The base scene with a small laboratory: its director on "SME" and the
// story objects it names by index (doors, the elevator's leaves, the
// emitters), in chapter 2. The title menu is taken away first so that only
// the director's doing shows.
#include "../GameFixture.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Player.h"
#include "state/PlayerManager.h"
#include "story/Doors.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::testing {

// The director finds its objects by position in the list, so the nulls hold places and must stay:
// "/Lab/ElevLeft" is entry 10, "/Lab/ReturnDoor" 19, "/Lab/DeliriumDoor" 25 and "/Lab/Barrier" 32.
// Adding or removing an entry shifts all those after it.
inline constexpr const char* kLabScene = R"({
  "objects": [
    {"name": "SME", "tag": "SME", "components": [
      {"type": "Scene_Events_Lab", "objects": [
        "/Lab/DoorA", "/Lab/DoorB", null, null, null, null, null, null, null, null,
        "/Lab/ElevLeft", "/Lab/ElevRight", "/Lab/Piece12", "/Lab/Piece13", "/Lab/Piece14",
        "/Lab/ElevSeal", null, null, null, "/Lab/ReturnDoor",
        null, null, "/Lab/Hum", "/Lab/Voice", null, "/Lab/DeliriumDoor",
        "/Lab/Ambience", null, "/Lab/BelowProps", "/Lab/Radio", null, null, "/Lab/Barrier"]},
      {"type": "SpawnObj", "templates": ["template:Guard", "template:Guard", "template:Guard", "template:Guard"],
        "positions": ["/Lab/Spawn", "/Lab/Spawn", "/Lab/Spawn", "/Lab/Spawn", "/Lab/Spawn", "/Lab/Spawn"]}]},
    {"name": "Lab", "position": [0, 0, -400], "children": [
      {"name": "DoorA", "components": [{"type": "Animator", "controller": "Door"}, {"type": "Doors", "id": 99}]},
      {"name": "DoorB", "components": [{"type": "Animator", "controller": "Door"}, {"type": "Doors", "id": 99}]},
      {"name": "ReturnDoor", "components": [{"type": "Animator", "controller": "Door"}, {"type": "Doors", "id": 99}]},
      {"name": "DeliriumDoor", "components": [{"type": "Animator", "controller": "Door"}, {"type": "Doors", "id": 99, "block": true}]},
      {"name": "ElevLeft", "components": [{"type": "Animator", "controller": "Elevator"}]},
      {"name": "ElevRight", "components": [{"type": "Animator", "controller": "Elevator"}]},
      {"name": "ElevSeal"}, {"name": "Piece12"}, {"name": "Piece13"}, {"name": "Piece14"},
      {"name": "Hum", "components": [{"type": "AudioSource", "clip": "amb_lab_hum", "loop": true}]},
      {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": false},
        {"type": "SoundEffects", "sounds": ["lab_delirium_voice"]}]},
      {"name": "Ambience", "components": [{"type": "AudioSource", "clip": "amb_lab_vents", "playOnAwake": false, "loop": true},
        {"type": "FadeAudio"}]},
      {"name": "BelowProps"},
      {"name": "Radio", "components": [{"type": "AudioSource", "clip": "lab_radio_voices", "playOnAwake": false}]},
      {"name": "Barrier"},
      {"name": "Spawn", "position": [0, 0, 10]}
    ]}
  ],
  "templates": [{"name": "Guard", "tag": "Alien"}]})";

// A derived test changes the scene by overriding LabDoc; SetUp calls it after construction, so the
// override is the one that runs.
class LabGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The title scene comes in with this frame; without the step there would be nothing to unload
    // yet and it would appear later.
    engine->Step(kFrame);  // the title menu arrives
    engine->scenes().UnloadNow("MainMenu");
    // Set before the load so that the director already sees chapter 2 when it starts.
    game().chapter = 2;
    engine->scenes().LoadFromJson("Lab", LabDoc(), "lab-test");
    engine->Step(kFrame);  // the director starts
    Mark();
  }

  // The scene the test runs in; tests add their own objects to it.
  [[nodiscard]] virtual Json LabDoc() const { return Json::parse(kLabScene); }

  [[nodiscard]] Scene_Events_Lab& sel() const { return *FindWithTag<Scene_Events_Lab>("SME"); }
  // Hands back the reference itself, which may be empty, so a test can ask whether an entry is
  // null or its object destroyed. An index outside the list throws.
  [[nodiscard]] ObjectRef object(int i) const {
    return sel().objects.at(static_cast<std::size_t>(i));
  }
  template <class T>
  [[nodiscard]] T& On(int i) const {
    // Nothing is checked here: the entry must hold an object that carries a T. On<Doors>(0)
    // reaches DoorA, while entry 2 is null and must not be asked for.
    return *object(i)->GetComponent<T>();
  }
  // The rig the registry has chosen at the moment of the call, which another SetPlayer can change.
  [[nodiscard]] SceneObject& rig() const { return *PlayerManager::instance->player; }
  [[nodiscard]] FirstPersonController& fpc() const {
    return *rig().GetComponent<FirstPersonController>();
  }
  [[nodiscard]] Menu_Game& menu() const { return *FindWithTag<Menu_Game>("Menu"); }
  [[nodiscard]] bool InControl() const { return OnGM<FPSPlayer>().activo; }
  // Both this and Darkening are false while no fade runs, so neither is simply the opposite of the
  // other.
  [[nodiscard]] bool Clearing() const { return fade().isInTransition && !fade().isShowing; }
  [[nodiscard]] bool Darkening() const { return fade().isInTransition && fade().isShowing; }
  [[nodiscard]] int Plays(int effect) const {
    // Turns the effect's index into its clip name, since plays are counted by name; a play of the
    // same clip from elsewhere counts as well.
    return audio().PlayCount(effects().sounds.at(static_cast<std::size_t>(effect))->name);
  }
  // A copy of the nine switches, in index order, which SetControls can put back later.
  [[nodiscard]] std::vector<bool> Controls() const {
    std::vector<bool> on;
    for (int i = 0; i < 9; ++i)
      on.push_back(ui().controls.at(static_cast<std::size_t>(i))->activeSelf());
    return on;
  }
  void SetControls(const std::vector<bool>& on) const {
    // A shorter list leaves the remaining controls as they are; one longer than the controls
    // throws.
    for (std::size_t i = 0; i < on.size(); ++i) ui().controls.at(i)->SetActive(on[i]);
  }
  // Control and the pause menu with the player, as play leaves them.
  void InPlay() {
    // Control goes through the player's own switch, whereas the pause menu is allowed by setting
    // its flag directly.
    OnGM<FPSPlayer>().ATCPlayer(true);
    menu().Menu_Active = true;
  }
};

}  // namespace zarn::testing
