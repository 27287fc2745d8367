#pragma once
// A story place: a trigger volume whose `id` picks one event of the game's
// catalogue of trigger events. The event acts when the player walks in,
// once (`used`), on every entry, or by its own progress counters and the
// chapter director's state; other events and door 0 read `used`, `tr_ev`
// and `subed` of the event on one of their objects. The director is taken
// at start by `GameManager.chapter`: island, house or laboratory.
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Collider.h"
#include "story/SEM2.h"
#include "story/SEM3.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

class AudioSource;
class Doors;
class FirstPersonController;
class LookAt;

class Tr_Events : public Component {
 public:
  int id = 0;                          // the event, 0 to 90; set in the scene
  std::vector<ObjectRef> objects;      // the event's own objects o0, o1 ...; set in the scene
  int evs = 0;                         // progress counter of event 64
  int tr_ev = 0;                       // the event's own progress counter; others read it
  int subed = 0;                       // a second counter: radio and music steps
  std::vector<ObjectRef> aliens;       // the last objects tagged "Alien" a routine found
  std::vector<ObjectRef> projectiles;  // the last objects tagged "ProjectileAlien" found
  bool ev = false;                     // not used
  bool used = false;                   // a once-only event has acted; others read it
  // set by the code
  ObjectRef gm;               // the object tagged "GM"
  ObjectRef sm2;              // the object tagged "SME", looked up again by house events
  ObjectRef sm3;              // the same, for event 47
  ObjectRef sm;               // the object tagged "SME"
  Ref<Scene_Events> se;       // the island director, in chapter 0
  Ref<SEM2> sem2;             // the house director, in chapter 1
  Ref<SEM3> sem3;             // declared, never set
  Ref<Scene_Events_Lab> sel;  // the laboratory director, in chapter 2
  int evCount = 0;            // the island director's evCount, copied at every entry
  int aliensCount = 0;        // aliens the respawn zone counted
  int chp = 0;                // GameManager.chapter at start
  bool endWalk = false;       // the director's endWalk, copied by event 0
  bool goback = false;        // the saucer the respawn zone found is withdrawing
  bool temp = false;          // not used
  ObjectRef player;           // the object tagged "Player"

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  void ResetJoystick();
  // Takes 1000 off the hunting enemies: the stalker once tower 1 is on,
  // the aliens before.
  void DestroyAlEnemies();
  // The touch controls 0 to 8 at once.
  void RestoreUI(bool val);

  // One-step routines: each waits its delay once and acts once.
  Routine ATCPlayer(float sec, bool val);
  Routine ATCMenu(float sec, bool val);
  Routine ATCControls(float sec, bool val);
  Routine SetUIElement(float sec, int i, bool val);
  Routine ControlBack(float sec);
  Routine DelayCustomMovement(float sec, float val0, float val1);
  Routine DelayMovement(float sec);
  Routine StopLookAT(float sec);
  Routine ChangeTargetLookPlayer(float sec, int i);
  Routine DisablePlayer(float sec, bool val);
  Routine Fade(float sec, bool val, float time);
  Routine DelaySound(float sec, int i);
  Routine LockUnlockDoor(float sec, bool val);
  Routine SetNoSpawn(float sec, bool val);
  Routine DelayNoSpawn(float sec, bool val);
  Routine DelayEvsPlus(float sec);
  Routine DelayPortal(float sec);
  Routine DelayAlarm(float sec);
  Routine DestroyObject(int i, float sec);
  Routine DestroyKidAlien(float sec);
  Routine DestroyAlienJS();      // its wait is fixed: 5 s
  Routine DestroyWindowLight();  // its wait is fixed: 0.1 s
  Routine CabineEvent00();       // its wait is fixed: 2 s
  Routine DestroyAliens(float sec);
  Routine DestroyRandomElements(float sec);
  Routine DestroyAliensVigilants(float sec);
  Routine DestroyPerAlien(float sec, ObjectRef other);

  static void describe(Describe<Tr_Events>& d) {
    d.field("id", &Tr_Events::id)
        .field("objects", &Tr_Events::objects)
        .field("evs", &Tr_Events::evs)
        .field("tr_ev", &Tr_Events::tr_ev)
        .field("subed", &Tr_Events::subed)
        .field("aliens", &Tr_Events::aliens)
        .field("projectiles", &Tr_Events::projectiles)
        .field("ev", &Tr_Events::ev)
        .field("used", &Tr_Events::used)
        .field("gm", &Tr_Events::gm)
        .field("sm2", &Tr_Events::sm2)
        .field("sm3", &Tr_Events::sm3)
        .field("sm", &Tr_Events::sm)
        .field("se", &Tr_Events::se)
        .field("sem2", &Tr_Events::sem2)
        .field("sem3", &Tr_Events::sem3)
        .field("sel", &Tr_Events::sel)
        .field("evCount", &Tr_Events::evCount)
        .field("aliensCount", &Tr_Events::aliensCount)
        .field("chp", &Tr_Events::chp)
        .field("endWalk", &Tr_Events::endWalk)
        .field("goback", &Tr_Events::goback)
        .field("temp", &Tr_Events::temp)
        .field("player", &Tr_Events::player)
        .op("ResetJoystick", &Tr_Events::ResetJoystick)
        .op("DestroyAlEnemies", &Tr_Events::DestroyAlEnemies)
        .op("RestoreUI", &Tr_Events::RestoreUI)
        .op("ATCPlayer", &Tr_Events::ATCPlayer)
        .op("ATCMenu", &Tr_Events::ATCMenu)
        .op("ATCControls", &Tr_Events::ATCControls)
        .op("SetUIElement", &Tr_Events::SetUIElement)
        .op("ControlBack", &Tr_Events::ControlBack)
        .op("DelayCustomMovement", &Tr_Events::DelayCustomMovement)
        .op("DelayMovement", &Tr_Events::DelayMovement)
        .op("StopLookAT", &Tr_Events::StopLookAT)
        .op("ChangeTargetLookPlayer", &Tr_Events::ChangeTargetLookPlayer)
        .op("DisablePlayer", &Tr_Events::DisablePlayer)
        .op("Fade", &Tr_Events::Fade)
        .op("DelaySound", &Tr_Events::DelaySound)
        .op("LockUnlockDoor", &Tr_Events::LockUnlockDoor)
        .op("SetNoSpawn", &Tr_Events::SetNoSpawn)
        .op("DelayNoSpawn", &Tr_Events::DelayNoSpawn)
        .op("DelayEvsPlus", &Tr_Events::DelayEvsPlus)
        .op("DelayPortal", &Tr_Events::DelayPortal)
        .op("DelayAlarm", &Tr_Events::DelayAlarm)
        .op("DestroyObject", &Tr_Events::DestroyObject)
        .op("DestroyKidAlien", &Tr_Events::DestroyKidAlien)
        .op("DestroyAlienJS", &Tr_Events::DestroyAlienJS)
        .op("DestroyWindowLight", &Tr_Events::DestroyWindowLight)
        .op("CabineEvent00", &Tr_Events::CabineEvent00)
        .op("DestroyAliens", &Tr_Events::DestroyAliens)
        .op("DestroyRandomElements", &Tr_Events::DestroyRandomElements)
        .op("DestroyAliensVigilants", &Tr_Events::DestroyAliensVigilants)
        .op("DestroyPerAlien", &Tr_Events::DestroyPerAlien);
  }

  // The laboratory's ids, kept in Tr_Events_Lab.cpp with the steps they
  // share; its rows join the catalogue's table.
  struct LabEvents;

 private:
  // The catalogue: one small function per id and the table that picks one
  // (Tr_Events.cpp).
  struct Catalogue;

  void KillZone(SceneObject& other);

  // Steps several events share.
  void LightsOff();
  void LightsOn();
  void CloseDoor(int i);
  void SnapDoorShut(int i);
  void SnapDoorOpen(int i);
  void Disarm();
  void StartCutScene(int t);
  void CutScene(int t);
  void HideHud();
  void RemoveWeapon();
  void PauseMenu(bool val);

  // The calls the catalogue makes, by the names it gives them.
  void Sound(int n);
  void PlayMusic(float v, float s, int n);
  void StopMusic(float s);
  void Subtitle(int n, float s, float t);
  void Notification(int n, float s, float t);
  void Target(int n, float after);
  void RespawnPoint(int n);
  void LockWeapon();
  [[nodiscard]] bool Tower(int k) const;
  [[nodiscard]] bool Item(int i) const;

  // The event's own objects and the island director.
  [[nodiscard]] SceneObject& Own(int i) const;
  [[nodiscard]] Doors& DoorOn(int i) const;
  [[nodiscard]] Tr_Events& EventOn(int i) const;
  [[nodiscard]] AudioSource& EmitterOn(int i) const;
  [[nodiscard]] Scene_Events& Director() const;
  [[nodiscard]] SceneObject& DirectorObject(int i) const;
  [[nodiscard]] FirstPersonController* Controller() const;
  [[nodiscard]] LookAt* View() const;
};

// The hotel's lights, its lamps and its third light group all on or all off
// together: the "lights on" and "lights off" steps of the corridor events
// and of the hotel door.
void SwitchHotelLights(Scene_Events& se, bool on);

}  // namespace zarn
