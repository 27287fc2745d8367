#pragma once
// The island's scene director, on the object tagged "SME" of "Island". It
// holds the chapter's story state (the prologue counter, the event flags,
// the saucer and boss flags, a few counters), the story objects, spawn
// templates and points by index, and the operations the island's other
// actors call: triggers, doors, objects, enemies and saucers when they die,
// cut scenes when they end, the death handler and the chapter start-up.
// Those actors read and write the flags below directly.
//
// Every story sequence is one operation that sets flags, switches objects
// and starts the one-step routines below with fixed delays; a sequence reads
// top to bottom as its timeline, each routine's first argument being the
// second at which it acts. Nothing it starts is ever cancelled.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class FirstPersonController;

class Scene_Events : public Component {
 public:
  std::vector<ObjectRef> objects;  // the island's story objects, by index; set in the scene
  std::vector<ObjectRef> tempObjs = std::vector<ObjectRef>(3);  // 1 "Aliens01", 2 "Aliens02"
  std::vector<ObjectRef> templates;     // spawn templates, by id; set in the scene
  std::vector<ObjectRef> positions;     // spawn points; set in the scene
  std::vector<ObjectRef> positionsRes;  // respawn points of SetRespawnPosition; set in the scene
  std::vector<bool> evs = std::vector<bool>(6, false);  // island event flags (3, 5 used)
  int evCount = 0;                                      // prologue progress, 0 to 10
  int aliensCount = 0;                                  // AliensCount calls, cycled every third
  int aliensDead = 0;                                   // alien deaths, cycled every third
  int point = 0;                        // 1 once the radio cabin was entered: respawn facing
  std::vector<ObjectRef> lights_hotel;  // hotel lights, switched by activation; set in the scene
  std::vector<ObjectRef> lamps_hotel;   // hotel lamps with a SetMaterial each; set in the scene
  std::vector<ObjectRef> rp_hotel;      // third hotel light group; set in the scene
  bool endWalk = false;                 // the player reached the far end of the corridor
  bool mainDoor = false;                // the last door operation opened a door
  bool firstZarn = false;               // the first saucer episode has run
  bool secondZarn = false;              // the second saucer episode has run
  bool noSpawnZarn = false;             // the respawn zone spawns no saucer and no stalker
  bool antena_ev = false;               // the antenna event has run
  bool zarn_boss = false;               // the boss fight is under way
  bool thirdZarn = false;               // the third saucer episode has run
  bool bossZarn = false;                // the boss saucer has been destroyed
  bool zarnsDestroyed = false;          // the saucer battle has been won
  bool zarnsBattle = false;             // the saucer battle is under way
  bool stopSpawn = false;               // set in the scene; nothing reads it
  std::vector<bool> alien_event = std::vector<bool>(3, false);  // begun, ended by "B", over
  ObjectRef player;              // the current player, taken from PlayerManager
  ObjectRef lightPlayer;         // stored by SetLightPlayer; not read
  int zarnbosess = 0;            // battle saucers destroyed so far
  std::vector<ObjectRef> roofs;  // roofs; the first two go when the boss fight begins
  // set by the code
  bool atc_cancel = false;  // the alien event may be ended with "B"
  ObjectRef gm;             // the object tagged "GM"
  ObjectRef sm;             // the object tagged "SME": this director's own
  ObjectRef go;             // the copy made by the last InvokeTemplate
  ObjectRef respawnPos;     // the respawn point SetRespawnPosition chose

  // At creation: "GM" and "SME" found, the player taken from PlayerManager,
  // the camera holder's target given 3 s later.
  void OnStart() override;
  // The player's "B" that ends the hotel alien event; idle otherwise.
  void OnUpdate() override;

  // Simple operations.
  void EventCount();
  void SetEvent(int id);
  void Alien_Events(int i, bool val);
  void SetEndWalk(bool val);
  void SetMainDoor(bool val);
  void SetLightPlayer(ObjectRef lp);
  void ATCObject(int id, bool val);
  void DestroyObject(int id);
  void SetLights(int id, bool val);
  void SetRPS(int id, bool val);
  void SetLamps(int id, int id2);
  void ATCLights(bool val);
  void ATCLamps(int i);
  void ATCRP(bool val);
  void DisableRoofs(bool val);
  void ATClp(bool val);
  void DisableLightp(bool val);
  void Spawn(int i, int d, float sec);
  void ShowTargetMission(float sec, int val);
  void SetTargetMission(float sec, int i);
  void SetRespawnPosition(int i);
  void SetPlayerPosition();
  void OpenDoors(int i);
  void AliensCount();
  void AliensDeadCount();
  void StalkersDeadEvent();
  // The story sequences.
  void AlienEvent00();
  void FirstZarn();
  void SecondZarn();
  void ThirdZarn();
  void EventoAntena();
  void ZarnBosses();
  void BossDeadEvent();
  void Door_17(bool op);
  void SkipPrologue();
  void EndCinematic00();
  void EndCinematic01();
  void EndCinematic02();
  void EventsAfterAbduction00();
  void EventsAfterAbduction01();
  void ShowCredits();
  // Steps the sequences share.
  void PlaySound(int i);
  void PlayMusic(float val, float sec, int i);
  void NewTargetMission(float sec, int i);
  void CheckTemplates(int template_id);

  // One-step routines: each waits its delay once and acts once.
  Routine InvokeTemplate(int template_id, int pos, float sec);
  Routine SetTarget(float sec);
  Routine LaserEvent(float sec, bool val);
  Routine DelayEndAlienEvent(float sec, bool val);
  Routine ATCPlayer(float sec, bool val);
  Routine ATCPlayerMove(int sec, float i, float d);
  Routine DelayMovement(float sec);
  Routine DelaySkills(float sec, bool val);
  Routine DisablePlayer(float sec, bool val);
  Routine Fade(float sec, bool val, float time);
  Routine ATCCancel(float sec, bool val);
  Routine ATCMenu(float sec, bool val);
  Routine DelayMenu(float sec, bool val);
  Routine RestoreWeapon(float sec);
  Routine RestoreWeapons(float sec);
  Routine DelayLockWeapon(float sec, bool val);
  Routine DelaySound(float sec, int i);
  Routine DelaySoundAmbient(float sec);
  Routine DelayNewTargetMission(float sec, int i);
  Routine SetTargetLookAT(float sec);
  Routine StopLookAT(float sec);
  Routine ATCHeadbob(float sec, bool val);
  Routine WakeUpAnim(float sec);
  Routine DisplayCredit(float sec, int val);
  Routine DisableCredit(float sec, int val);
  Routine RestartGame(float sec);

  static void describe(Describe<Scene_Events>& d) {
    d.field("objects", &Scene_Events::objects)
        .field("tempObjs", &Scene_Events::tempObjs)
        .field("templates", &Scene_Events::templates)
        .field("positions", &Scene_Events::positions)
        .field("positionsRes", &Scene_Events::positionsRes)
        .field("evs", &Scene_Events::evs)
        .field("evCount", &Scene_Events::evCount)
        .field("aliensCount", &Scene_Events::aliensCount)
        .field("aliensDead", &Scene_Events::aliensDead)
        .field("point", &Scene_Events::point)
        .field("lights_hotel", &Scene_Events::lights_hotel)
        .field("lamps_hotel", &Scene_Events::lamps_hotel)
        .field("rp_hotel", &Scene_Events::rp_hotel)
        .field("endWalk", &Scene_Events::endWalk)
        .field("mainDoor", &Scene_Events::mainDoor)
        .field("firstZarn", &Scene_Events::firstZarn)
        .field("secondZarn", &Scene_Events::secondZarn)
        .field("noSpawnZarn", &Scene_Events::noSpawnZarn)
        .field("antena_ev", &Scene_Events::antena_ev)
        .field("zarn_boss", &Scene_Events::zarn_boss)
        .field("thirdZarn", &Scene_Events::thirdZarn)
        .field("bossZarn", &Scene_Events::bossZarn)
        .field("zarnsDestroyed", &Scene_Events::zarnsDestroyed)
        .field("zarnsBattle", &Scene_Events::zarnsBattle)
        .field("stopSpawn", &Scene_Events::stopSpawn)
        .field("alien_event", &Scene_Events::alien_event)
        .field("player", &Scene_Events::player)
        .field("lightPlayer", &Scene_Events::lightPlayer)
        .field("zarnbosess", &Scene_Events::zarnbosess)
        .field("roofs", &Scene_Events::roofs)
        .field("atc_cancel", &Scene_Events::atc_cancel)
        .field("gm", &Scene_Events::gm)
        .field("sm", &Scene_Events::sm)
        .field("go", &Scene_Events::go)
        .field("respawnPos", &Scene_Events::respawnPos)
        .op("EventCount", &Scene_Events::EventCount)
        .op("SetEvent", &Scene_Events::SetEvent)
        .op("Alien_Events", &Scene_Events::Alien_Events)
        .op("SetEndWalk", &Scene_Events::SetEndWalk)
        .op("SetMainDoor", &Scene_Events::SetMainDoor)
        .op("SetLightPlayer", &Scene_Events::SetLightPlayer)
        .op("ATCObject", &Scene_Events::ATCObject)
        .op("DestroyObject", &Scene_Events::DestroyObject)
        .op("SetLights", &Scene_Events::SetLights)
        .op("SetRPS", &Scene_Events::SetRPS)
        .op("SetLamps", &Scene_Events::SetLamps)
        .op("ATCLights", &Scene_Events::ATCLights)
        .op("ATCLamps", &Scene_Events::ATCLamps)
        .op("ATCRP", &Scene_Events::ATCRP)
        .op("DisableRoofs", &Scene_Events::DisableRoofs)
        .op("ATClp", &Scene_Events::ATClp)
        .op("DisableLightp", &Scene_Events::DisableLightp)
        .op("Spawn", &Scene_Events::Spawn)
        .op("ShowTargetMission", &Scene_Events::ShowTargetMission)
        .op("SetTargetMission", &Scene_Events::SetTargetMission)
        .op("SetRespawnPosition", &Scene_Events::SetRespawnPosition)
        .op("SetPlayerPosition", &Scene_Events::SetPlayerPosition)
        .op("OpenDoors", &Scene_Events::OpenDoors)
        .op("AliensCount", &Scene_Events::AliensCount)
        .op("AliensDeadCount", &Scene_Events::AliensDeadCount)
        .op("StalkersDeadEvent", &Scene_Events::StalkersDeadEvent)
        .op("AlienEvent00", &Scene_Events::AlienEvent00)
        .op("FirstZarn", &Scene_Events::FirstZarn)
        .op("SecondZarn", &Scene_Events::SecondZarn)
        .op("ThirdZarn", &Scene_Events::ThirdZarn)
        .op("EventoAntena", &Scene_Events::EventoAntena)
        .op("ZarnBosses", &Scene_Events::ZarnBosses)
        .op("BossDeadEvent", &Scene_Events::BossDeadEvent)
        .op("Door_17", &Scene_Events::Door_17)
        .op("SkipPrologue", &Scene_Events::SkipPrologue)
        .op("EndCinematic00", &Scene_Events::EndCinematic00)
        .op("EndCinematic01", &Scene_Events::EndCinematic01)
        .op("EndCinematic02", &Scene_Events::EndCinematic02)
        .op("EventsAfterAbduction00", &Scene_Events::EventsAfterAbduction00)
        .op("EventsAfterAbduction01", &Scene_Events::EventsAfterAbduction01)
        .op("ShowCredits", &Scene_Events::ShowCredits)
        .op("PlaySound", &Scene_Events::PlaySound)
        .op("PlayMusic", &Scene_Events::PlayMusic)
        .op("NewTargetMission", &Scene_Events::NewTargetMission)
        .op("CheckTemplates", &Scene_Events::CheckTemplates)
        .op("InvokeTemplate", &Scene_Events::InvokeTemplate)
        .op("SetTarget", &Scene_Events::SetTarget)
        .op("LaserEvent", &Scene_Events::LaserEvent)
        .op("DelayEndAlienEvent", &Scene_Events::DelayEndAlienEvent)
        .op("ATCPlayer", &Scene_Events::ATCPlayer)
        .op("ATCPlayerMove", &Scene_Events::ATCPlayerMove)
        .op("DelayMovement", &Scene_Events::DelayMovement)
        .op("DelaySkills", &Scene_Events::DelaySkills)
        .op("DisablePlayer", &Scene_Events::DisablePlayer)
        .op("Fade", &Scene_Events::Fade)
        .op("ATCCancel", &Scene_Events::ATCCancel)
        .op("ATCMenu", &Scene_Events::ATCMenu)
        .op("DelayMenu", &Scene_Events::DelayMenu)
        .op("RestoreWeapon", &Scene_Events::RestoreWeapon)
        .op("RestoreWeapons", &Scene_Events::RestoreWeapons)
        .op("DelayLockWeapon", &Scene_Events::DelayLockWeapon)
        .op("DelaySound", &Scene_Events::DelaySound)
        .op("DelaySoundAmbient", &Scene_Events::DelaySoundAmbient)
        .op("DelayNewTargetMission", &Scene_Events::DelayNewTargetMission)
        .op("SetTargetLookAT", &Scene_Events::SetTargetLookAT)
        .op("StopLookAT", &Scene_Events::StopLookAT)
        .op("ATCHeadbob", &Scene_Events::ATCHeadbob)
        .op("WakeUpAnim", &Scene_Events::WakeUpAnim)
        .op("DisplayCredit", &Scene_Events::DisplayCredit)
        .op("DisableCredit", &Scene_Events::DisableCredit)
        .op("RestartGame", &Scene_Events::RestartGame);
  }

 private:
  // The player's "B" during the alien event.
  void EndAlienEvent();
  // The three steps every return from a cut scene begins with.
  void BackFromCutScene();
  void SetMenuActive(bool val);
  void Notification(int text, float sec, float time);
  void Subtitle(int text, float sec, float time);
  void StopMusic(float sec);
  void HudElements(float sec, bool val);
  void LockWeapon(bool val);

  // Services on "GM" and the player's weapons, mover and collider may be
  // missing: the step that needs them does nothing. The player's movement
  // controller and the director's own entries may not: a missing one is a
  // scene fault that stops the operation and names what is missing.
  template <class T>
  [[nodiscard]] T* OnGM() const;
  [[nodiscard]] FirstPersonController& Mover() const;
  [[nodiscard]] SceneObject& Object(int i) const;
  template <class T>
  [[nodiscard]] T& Carried(int i) const;
};

}  // namespace zarn
