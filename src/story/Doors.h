#pragma once
// The game's door, on an object tagged "Door" with an animator and a sound
// emitter. The player's use (`Door_Event`, from the interaction ray) follows
// the rule its `id` picks from the game's table of door rules: most open
// with an inventory item or a director flag and refuse with the locked clip
// otherwise; the hotel door and the alien event's door follow the island's
// prologue. Story events open, close and block doors directly.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "story/SEM2.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

class Doors : public Component {
 public:
  int id = 0;                               // the rule, 0 to 39; set in the scene
  bool isOpen = false;                      // the door is open
  bool block = false;                       // refuses to open; set in the scene or by the code
  std::vector<AssetRef<AudioClip>> sounds;  // 0 opening, 1 locked, 2 closing; set in the scene
  std::vector<ObjectRef> objects;           // the door's own objects o0, o1 ...; set in the scene
  int evDoors = 0;                          // the scripted event of rule 0 or 1 has run
  // set by the code
  Ref<AudioSource> au;        // the door's own emitter, at volume 0.5
  Ref<Animator> an;           // the door's own animator: "isOpen", "isClosing"
  ObjectRef gm;               // the object tagged "GM"
  ObjectRef playerObj;        // the player, kept while the camera-door sequence runs
  Ref<Scene_Events> se;       // the island director, in chapter 0
  Ref<SEM2> sem2;             // the house director, in chapter 1
  Ref<Scene_Events_Lab> sel;  // the laboratory director, in chapter 2
  int evCount = 0;            // the island director's evCount, copied at every use
  int chp = 1;                // GameManager.chapter once connected
  bool player = false;        // the player has used the door; never cleared here
  ObjectRef playerobj;        // the object tagged "Player"

  void OnCreate() override;
  void OnStart() override;

  void Door_Event();
  void OpenDoor();
  void OpenDoorQuickly();
  void CloseDoors();
  void CloseDoorsQuicly();
  void ResetAnim();
  void Door_17(bool op);
  void LightsATC(bool val);
  void SendAlienTocheck();
  void CheckWhoOpenDoor(bool val);
  void NewTargetMission(float sec, int i);
  void PlaySound(int i);
  void PlayMusic(float val, float sec, int i);
  void StopMusic(float sec);
  void RestoreUI(bool val);
  void SetSceneManager();

  // The flashlight's light on or off after `sec`.
  Routine ATCLighp(bool val, float sec);

  static void describe(Describe<Doors>& d) {
    d.field("id", &Doors::id)
        .field("isOpen", &Doors::isOpen)
        .field("block", &Doors::block)
        .field("sounds", &Doors::sounds)
        .field("objects", &Doors::objects)
        .field("evDoors", &Doors::evDoors)
        .field("au", &Doors::au)
        .field("an", &Doors::an)
        .field("gm", &Doors::gm)
        .field("playerObj", &Doors::playerObj)
        .field("se", &Doors::se)
        .field("sem2", &Doors::sem2)
        .field("sel", &Doors::sel)
        .field("evCount", &Doors::evCount)
        .field("chp", &Doors::chp)
        .field("player", &Doors::player)
        .field("playerobj", &Doors::playerobj)
        .op("Door_Event", &Doors::Door_Event)
        .op("OpenDoor", &Doors::OpenDoor)
        .op("OpenDoorQuickly", &Doors::OpenDoorQuickly)
        .op("CloseDoors", &Doors::CloseDoors)
        .op("CloseDoorsQuicly", &Doors::CloseDoorsQuicly)
        .op("ResetAnim", &Doors::ResetAnim)
        .op("Door_17", &Doors::Door_17)
        .op("LightsATC", &Doors::LightsATC)
        .op("SendAlienTocheck", &Doors::SendAlienTocheck)
        .op("CheckWhoOpenDoor", &Doors::CheckWhoOpenDoor)
        .op("NewTargetMission", &Doors::NewTargetMission)
        .op("PlaySound", &Doors::PlaySound)
        .op("PlayMusic", &Doors::PlayMusic)
        .op("StopMusic", &Doors::StopMusic)
        .op("RestoreUI", &Doors::RestoreUI)
        .op("SetSceneManager", &Doors::SetSceneManager)
        .op("ATCLighp", &Doors::ATCLighp);
  }

 private:
  // The rules: one small function per id and the table that picks one
  // (Doors.cpp).
  struct Rules;

  // The words of the rule table.
  void Locked();     // the locked clip, nothing else
  void Open();       // open on the door's own animator
  void OpenViaO0();  // open on the leaf o0's animator
  void PlayClip(int k);
  [[nodiscard]] bool Item(int i) const;
  [[nodiscard]] SceneObject& Own(int i) const;
  [[nodiscard]] Scene_Events_Lab& Lab() const;
  void Subtitle(int n, float s, float t);
  void Notification(int n, float s, float t);
};

}  // namespace zarn
