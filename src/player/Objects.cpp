/*
 * Runs the effect of one used object and the follow-ups its animation clips ask for. Object_Event
 * picks a row of kObjects by id, lets the row's rule and condition decide, then calls a plain
 * function built from the small helpers at the top. Levers and puzzle buttons work in two steps:
 * the use starts an animation, and a clip callback later judges the result. `used` joins the two,
 * normally set on the way in and cleared by DisablePush. Timed parts are routines started on the
 * object, so effects that need one do not destroy the object at once.
 */
#include "player/Objects.h"

#include <array>

#include "audio/FadeAudio.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "enemies/Alien_Patrol_00.h"
#include "enemies/Alien_Vigilant.h"
#include "enemies/SpawnObj.h"
#include "enemies/Stalker_Patrol_00.h"
#include "hud/MissionWaypoint.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "menus/MenuTools.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "player/Death_Event.h"
#include "player/FirstPersonController.h"
#include "player/Inventory.h"
#include "player/LookAt.h"
#include "player/Manager_Place.h"
#include "player/Manager_Place_2.h"
#include "player/Puzzle_00.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"
#include "state/SceneManagerGame.h"
#include "story/Doors.h"
#include "story/Scene_Events_Lab.h"
#include "story/Tr_Events.h"
#include "weapons/WeaponControl.h"

namespace zarn {

ZARN_REGISTER(Objects);

// ---- shared steps ----
// A missing helper, director or service does nothing and the rest of the
// effect still runs, as everywhere in the game.
namespace {

// Helpers are known by position alone, and what a position means belongs to the effect: helper 0
// is the lights of a tower but the oven door for the valves.
ObjectRef Helper(const Objects& o, int i) {
  return menu::Entry(o.objects, i);
}

// Prefers the reference taken on first enable and otherwise searches by tag on each call without
// storing the result, so an object enabled before the GM existed still reaches it. May return
// null.
SceneObject* GM(const Objects& o) {
  return o.gm ? o.gm.get() : FindWithTag("GM").get();
}

// Null covers both a missing GM object and a GM without this component, so callers need a single
// test.
template <class T>
T* OnGM(const Objects& o) {
  SceneObject* gm = GM(o);
  return gm ? gm->GetComponent<T>() : nullptr;
}

// The directors are looked up again by the effects that use them: the
// scene may have changed since the object was enabled.
Scene_Events* Island(Objects& o) {
  // A failed lookup also replaces the stored reference, so `se` follows the current scene and does
  // not keep the director of an earlier one.
  o.se = FindWithTag<Scene_Events>("SME");
  return o.se.get();
}
// All three directors are looked for under the SME tag, and the component type tells them apart.
// Where there is no SEM2 this is null and the house steps are skipped.
SEM2* House(Objects& o) {
  o.sem2 = FindWithTag<SEM2>("SME");
  return o.sem2.get();
}
Scene_Events_Lab* Lab() {
  return FindWithTag<Scene_Events_Lab>("SME");
}

// Accepts an empty reference, so lookups chain without a test in between, as in
// On<Doors>(Helper(o, 0)).
template <class T>
T* On(const ObjectRef& obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

void SetBool(const ObjectRef& obj, const char* param, bool val) {
  if (auto* an = On<Animator>(obj)) an->SetBool(param, val);
}
void OwnBool(Objects& o, const char* param, bool val) {
  if (o.a) o.a->SetBool(param, val);
}
void SetBox(const ObjectRef& obj, bool val) {
  if (auto* box = On<BoxCollider>(obj)) box->SetEnabled(val);
}
void PlayEmitter(const ObjectRef& obj) {
  if (auto* au = On<AudioSource>(obj)) au->Play();
}
void Show(const ObjectRef& obj, bool val) {
  if (obj) obj->SetActive(val);
}
void Remove(const ObjectRef& obj) {
  if (obj) Destroy(obj);
}
void DestroySelf(Objects& o) {
  Destroy(o.objectRef());
}

// The range is tested before indexing: a negative slot, one past the end or a missing inventory
// all read as not owned.
bool Owns(const Objects& o, int slot) {
  auto* inv = OnGM<Inventory>(o);
  return inv && slot >= 0 && slot < static_cast<int>(inv->items.size()) &&
         inv->items[static_cast<std::size_t>(slot)];
}
// Slot numbers tie a pickup to its use: WarehouseKey takes slot 1 and WarehouseLocker asks Owns
// for slot 1. Changing one number means changing the other.
void Take(const Objects& o, int slot) {
  if (auto* inv = OnGM<Inventory>(o)) inv->SetItem(slot);
}
void Say(const Objects& o, int text, float sec, float time) {
  if (auto* s = OnGM<Subtitles>(o)) s->SetSubtitle(text, sec, time);
}
void Notify(const Objects& o, int text, float sec, float time) {
  if (auto* n = OnGM<Notifications>(o)) n->SetNotification(text, sec, time);
}
void StopMusic(const Objects& o, float sec) {
  if (auto* m = OnGM<Music>(o)) m->StopMusic(sec);
}
void RespawnAt(const Objects& o, int i) {
  if (auto* d = OnGM<Death_Event>(o)) d->SetRespawnPosition(i);
}
void Load(const Objects& o, const char* scene) {
  if (auto* s = OnGM<SceneManagerGame>(o)) s->Load(scene);
}
void Download(const Objects& o, const char* scene) {
  if (auto* s = OnGM<SceneManagerGame>(o)) s->DownloadScene(scene);
}
// Finds the spawner by tag, unlike RocketLauncher, which uses the one on the GM object.
void SpawnOn(const char* tag, int i, int d, float sec) {
  if (auto* s = FindWithTag<SpawnObj>(tag)) s->Spawn(i, d, sec);
}
void WaypointOff() {
  if (auto* w = FindWithTag<MissionWaypoint>("MainCamera")) w->ATCWaypoint(false);
}
// The player as PlayerManager knows it, taken again when the object was
// enabled before a rig was chosen.
SceneObject* PlayerOf(Objects& o) {
  // A player once found is kept. The tag search is the last resort, for when there is no
  // PlayerManager or it holds no player yet.
  if (!o.player && PlayerManager::instance) o.player = PlayerManager::instance->player;
  if (!o.player) o.player = FindWithTag("Player");
  return o.player.get();
}
FirstPersonController* Controller(Objects& o) {
  SceneObject* p = PlayerOf(o);
  return p ? p->GetComponent<FirstPersonController>() : nullptr;
}
WeaponControl* Weapons(Objects& o) {
  SceneObject* p = PlayerOf(o);
  return p ? p->GetComponentInChildren<WeaponControl>(true) : nullptr;
}
// The flag lives in the island director: AntennaKey clears it, and towers 0, 2 and 3 set it when
// raised.
void NoSpawnZarn(Objects& o, bool val) {
  if (auto* se = Island(o)) se->noSpawnZarn = val;
}
// A tower's lights come on with its flag.
void RaiseTower(Objects& o, int tower) {
  // Helper 0 must be the lights on every tower lever, as all four tower checks come through here.
  // The flag is stored under the tower's number, 0 to 3, not under the lever's id.
  Show(Helper(o, 0), true);
  if (auto* g = OnGM<GameManager>(o)) g->ATC_Towers(tower, true);
}
// A lab door snapped shut and kept shut.
void ShutLabDoor(Scene_Events_Lab& lab, int i) {
  if (auto* door = On<Doors>(menu::Entry(lab.objects, i))) {
    door->CloseDoorsQuicly();
    door->block = true;
  }
}

// ---- the objects table: one function per id ----

void Handle(Objects& o) {  // 0-3
  o.Handles();
}
// Only starts the push. If the later check refuses it, the check itself switches to animation 1.
void PushLever(Objects& o) {  // 4, 14, 18, 19: the clip reports through CheckPush
  o.PlayAnimation(0);
  o.PlaySound(6);
}
// Stages a timed scene that DestroyTarget winds down. With the use at 0 s, the look is blocked
// again at 5 s, ATClp(true) follows at 8 s and StopMovement(2, 8) at 10 s.
void HotelAmbushLight(Objects& o) {  // 5
  Scene_Events* se = Island(o);
  if (se) {
    se->Spawn(4, 3, 0);
    se->ATCLights(false);
    se->ATCLamps(1);
    se->ATCRP(false);
  }
  if (auto* c = Controller(o)) c->StopMovement(0, 0);
  if (se) se->DisableLightp(true);
  if (auto* au = o.gameObject().GetComponent<AudioSource>()) au->Stop();
  Show(Helper(o, 0), false);
  if (auto* look = FindWithTag<LookAt>("MainCamera")) {
    // The target is set before the block is lifted, so the look is not released towards an old
    // target. DestroyTarget undoes the two in the opposite order.
    look->target = Helper(o, 1);
    look->block = false;
  }
  o.StartRoutine(o.DestroyTarget(5));
  o.PlaySound(8);
}
void Pistol(Objects& o) {  // 6
  if (auto* ui = OnGM<UI>(o)) ui->UIOneElementATC(2, true, 1);
  if (auto* w = Weapons(o)) w->AddWeapon(1, 1);
  Say(o, 5, 1, 4);
  DestroySelf(o);
}
void RadioKey(Objects& o) {  // 7
  Take(o, 0);
  Notify(o, 1, 15, 6);
  o.NewTargetMission(2, 1);
  if (auto* se = Island(o)) Remove(menu::Entry(se->objects, 39));
  DestroySelf(o);
}
void SpaceshipDoor(Objects& o) {  // 8
  OwnBool(o, "door_spaceship", true);
  o.PlaySound(11);
}
void CeDoor(Objects& o) {  // 9
  SetBox(o.objectRef(), false);
  Remove(Helper(o, 0));
  OwnBool(o, "puerta_ce", true);
  o.PlaySound(12);
}
void WarehouseKey(Objects& o) {  // 10
  Take(o, 1);
  Notify(o, 6, 3, 6);
  o.NewTargetMission(0, 4);
  DestroySelf(o);
}
// A use without the key has its own answer: a new waypoint, a subtitle and a notification. `used`
// stays false then, so coming back with slot 1 opens the locker.
void WarehouseLocker(Objects& o) {  // 11
  if (!o.used && Owns(o, 1)) {
    o.used = true;
    SetBox(o.objectRef(), false);
    o.PlaySound(22);
    Show(Helper(o, 0), true);
  } else {
    o.NewTargetMission(0, 13);
    Say(o, 14, 0, 5);
    Notify(o, 5, 3, 8);
  }
  // Set on success and on refusal alike: trying the locker is what counts for this event, not
  // opening it.
  if (auto* se = Island(o)) at(se->evs, 5, "evs") = true;
}
// The used object is only the trigger: the door bool and the emitter are on helper 0, and the two
// valves are helpers 1 and 2.
void OvenValves(Objects& o) {  // 12
  SetBool(Helper(o, 0), "door_oven", true);
  PlayEmitter(Helper(o, 0));
  SetBool(Helper(o, 1), "valve", true);
  SetBool(Helper(o, 2), "valve", true);
  o.PlaySound(29);
}
void HutKey(Objects& o) {  // 13: never marked, taken again while it exists
  if (o.used) return;
  Take(o, 2);
  o.NewTargetMission(0, 14);
  Say(o, 54, 0, 5);
  Notify(o, 3, 2, 7);
  // Hidden, where WarehouseKey and ShedKey destroy themselves, so the component and its fields
  // live on.
  o.gameObject().SetActive(false);
}
// The lights come on at the push, ahead of the clip's report. That holds because TowerOne has no
// condition and cannot refuse the push afterwards.
void TowerOneLever(Objects& o) {  // 14: marked by its clip's result
  if (o.used) return;
  Show(Helper(o, 0), true);
  PushLever(o);
}
// Ids 15, 16 and 17 become puzzle positions 0, 1 and 2, the same mapping CheckPuzzleButton uses.
// Check is called before the animation starts, since the clip later reads `solved`.
void PuzzleButton(Objects& o) {  // 15-17
  if (auto* p = On<Puzzle_00>(Helper(o, 0))) p->Check(o.id - 15);
  SetBool(Helper(o, 1), "button", true);
  o.PlaySound(6);
}
void Fuse(Objects& o) {  // 20
  Take(o, 3);
  DestroySelf(o);
  o.PlaySound(6);
}
// Without slot 5 it gives a hint and leaves `used` clear, so the panel can be tried again. With
// it, helper 0 appears at once, and DelayBoxCollider turns on the collider of helper 1 after 2 s.
void PanelWires(Objects& o) {  // 21
  if (o.used) return;
  if (!Owns(o, 5)) {
    Say(o, 23, 0, 4);
    Notify(o, 11, 2, 10);
    return;
  }
  o.used = true;
  Show(Helper(o, 0), true);
  o.StartRoutine(o.DelayBoxCollider(2));
  o.PlaySound(22);
}
void HutKeyCard(Objects& o) {  // 22
  o.NewTargetMission(0, 3);
  Say(o, 7, 1, 4);
  Take(o, 4);
  Notify(o, 3, 2, 7);
  DestroySelf(o);
}
void Wires(Objects& o) {  // 23
  Notify(o, 12, 2, 7);
  Take(o, 5);
  DestroySelf(o);
}
void ShedKey(Objects& o) {  // 24
  Take(o, 6);
  Say(o, 22, 0, 4);
  Notify(o, 10, 2, 7);
  DestroySelf(o);
}
void AntennaKey(Objects& o) {  // 25
  Take(o, 7);
  o.NewTargetMission(0, 6);
  Notify(o, 8, 2, 7);
  Say(o, 16, 0, 5);
  NoSpawnZarn(o, false);
  StopMusic(o, 1);
  RespawnAt(o, 10);
  DestroySelf(o);
}
// The waypoint and the notification share the 25 in their `sec` argument; changing one alone would
// pull them apart.
void DockHint(Objects& o) {  // 26
  o.NewTargetMission(25, 8);
  Notify(o, 7, 25, 31);
}
// The flag, the roofs and the door need the island director. The weapon, respawn point, spawns and
// music do not, so they go ahead without it.
void RocketLauncher(Objects& o) {  // 27: the boss fight begins
  if (auto* w = Weapons(o)) w->AddWeapon(2, 2);
  Scene_Events* se = Island(o);
  if (se) {
    se->zarn_boss = true;
    Remove(menu::Entry(se->roofs, 0));
    Remove(menu::Entry(se->roofs, 1));
  }
  Notify(o, 15, 2, 7);
  if (se) se->Door_17(false);
  RespawnAt(o, 8);
  if (auto* s = OnGM<SpawnObj>(o)) {
    s->Spawn(4, 4, 0);
    s->Spawn(7, 2, 0);
    s->Spawn(7, 3, 0);
  }
  StopMusic(o, 0.5f);
  o.PlayMusic(0.5f, 1.5f, 8);
  DestroySelf(o);
}
void Photo(Objects& o) {  // 28
  Take(o, 8);
  Say(o, 53, 1, 7);
  DestroySelf(o);
}
void HouseStart(Objects& o) {  // 29
  o.PlayMusic(0.4f, 0, 7);
  if (auto* h = House(o)) {
    h->FirstEvent();
    h->SetLampsCeiling(0);
    Show(menu::Entry(h->objects, 2), false);
  }
  DestroySelf(o);
}
// The two ids share these steps and differ in their rows' conditions: 30 needs slot 10, 33 needs
// slot 15.
void InsertToolA(Objects& o) {  // 30, 33
  o.PlaySound(46);
  Show(Helper(o, 0), true);
  DestroySelf(o);
}
void Screwdriver(Objects& o) {  // 31, 32
  o.PlaySound(45);
  OwnBool(o, "desarmador", true);
}
void HouseKey(Objects& o) {  // 34
  Take(o, 9);
  StopMusic(o, 0);
  DestroySelf(o);
}
void ToolA(Objects& o) {  // 35
  Take(o, 10);
  DestroySelf(o);
}
void ToolB(Objects& o) {  // 36
  Take(o, 11);
  DestroySelf(o);
}
void ParkKey(Objects& o) {  // 37
  Take(o, 12);
  SpawnOn("SME", 0, 5, 0);
  SpawnOn("SME", 0, 6, 0);
  o.PlayMusic(0.4f, 0, 12);
  DestroySelf(o);
}
void HouseButton(Objects& o) {  // 38
  o.PlaySound(6);
  OwnBool(o, "boton_ce", true);
}
// The count is kept by the house director and read by BatteryHolder. BatterySlot works with
// Inventory::batteries, a separate count.
void HouseBattery(Objects& o) {  // 39, 40: never marked, gone once taken
  if (o.used) return;
  if (auto* h = House(o)) ++h->pilas;
  DestroySelf(o);
}
void ToolC(Objects& o) {  // 41
  Take(o, 15);
  DestroySelf(o);
}
void ToolD(Objects& o) {  // 42
  Take(o, 16);
  DestroySelf(o);
}
void BatteryHolder(Objects& o) {  // 43: inserting never spends a battery
  if (o.used) return;
  SEM2* h = House(o);
  // Each use does one step, judged by which helpers are showing: the first shows helper 0, the
  // second helper 1, and the third finds both in and asks for the spawn. With pilas at 0 neither
  // place can be filled.
  const bool carried = h && h->pilas >= 1;
  ObjectRef first = Helper(o, 0), second = Helper(o, 1);
  const bool firstIn = first && first->activeSelf();
  const bool secondIn = second && second->activeSelf();
  if (carried && first && !firstIn) {
    first->SetActive(true);
    o.PlaySound(47);
  } else if (carried && firstIn && second && !secondIn) {
    second->SetActive(true);
    o.PlaySound(47);
  } else if (firstIn && secondIn) {
    o.used = true;
    SpawnOn("SME", 1, 7, 0);
  }
}
// `ev` makes the refusal a one-shot: the first try without slot 17 opens the door of helper 0
// quickly, and later tries do nothing until the slot is owned. `used` stays false meanwhile, so
// the card still works.
void Locker(Objects& o) {  // 44
  if (!o.used && Owns(o, 17)) {
    o.used = true;
    OwnBool(o, "puerta_locker", true);
    return;
  }
  if (o.ev != 0) return;
  o.ev = 1;
  if (auto* door = On<Doors>(Helper(o, 0))) door->OpenDoorQuickly();
}
void Button(Objects& o) {  // 45
  OwnBool(o, "boton", true);
}
void LockerKey(Objects& o) {  // 46, 47
  o.PlaySound(12);
  Remove(Helper(o, 0));
  OwnBool(o, "locker_02", true);
}
void LabCardA(Objects& o) {  // 48
  Take(o, 17);
  DestroySelf(o);
}
void LabCardB(Objects& o) {  // 49
  Take(o, 20);
  DestroySelf(o);
}
void LabCardC(Objects& o) {  // 50
  Take(o, 21);
  DestroySelf(o);
}
// `ev` picks the helper to show and counts the insertion: at 0 helper 0 appears, `ev` becomes 1
// and the slot is used. SlotFilled reads that 1 from outside. Without a battery nothing changes,
// so it can be tried later.
void BatterySlot(Objects& o) {  // 51: one battery fills it
  if (o.used) return;
  auto* inv = OnGM<Inventory>(o);
  if (inv && inv->batteries >= 1) {
    --inv->batteries;
    Show(Helper(o, o.ev), true);
    ++o.ev;
  }
  if (o.ev == 1) o.used = true;
}
void SlotButton(Objects& o) {  // 52
  OwnBool(o, "boton", true);
}
void LabCardD(Objects& o) {  // 53
  Take(o, 22);
  Notify(o, 21, 4, 7);
  Say(o, 58, 0.5f, 5);
  DestroySelf(o);
}
void PanelButton(Objects& o) {  // 54
  o.PlaySound(49);
  SetBool(Helper(o, 0), "button_panel", true);
  StopMusic(o, 0.5f);
  Notify(o, 22, 1.5f, 7);
  // The 54 is a sound index, not this object's id, although the two are equal here.
  o.StartRoutine(o.DelaySound(0.5f, 54));
  if (auto* lab = Lab()) at(lab->events, 0, "events") = true;
  Remove(Helper(o, 1));
}
void HouseCard(Objects& o) {  // 55
  Load(o, "House");
  Take(o, 23);
  DestroySelf(o);
}
void LabCardE(Objects& o) {  // 56
  Take(o, 24);
  DestroySelf(o);
}
// SpawnOn asks for the spawn, and DelayAlien looks for an alien 0.1 s later and places it. The
// song is a routine started on Music, not on this object.
void AlarmButton(Objects& o) {  // 57
  o.PlaySound(49);
  SetBool(Helper(o, 0), "button_panel", true);
  StopMusic(o, 0);
  if (auto* lab = Lab()) at(lab->events, 7, "events") = true;
  SpawnOn("SME", 2, 4, 0);
  if (auto* m = OnGM<Music>(o)) m->StartRoutine(m->PlaySong(0.3f, 0, 22));
  o.StartRoutine(o.DelayAlien(0.1f));
  Download(o, "House");
  Remove(Helper(o, 1));
}
void ElevatorCard(Objects& o) {  // 58
  Take(o, 25);
  if (auto* lab = Lab()) {
    ShutLabDoor(*lab, 18);
    ShutLabDoor(*lab, 19);
  }
  DestroySelf(o);
}
void LabCardF(Objects& o) {  // 59
  Take(o, 26);
  DestroySelf(o);
}
void LabCardG(Objects& o) {  // 60
  Take(o, 27);
  DestroySelf(o);
}
// A Once row would ignore a failed condition in silence, so this one is Free in order to speak the
// refusal. Slot 27 is filled by LabCardG. The gate itself moves in OpenPorton, half a second
// later.
void Porton(Objects& o) {  // 61
  if (o.used || !Owns(o, 27)) {
    Say(o, 59, 0, 5);
    return;
  }
  o.used = true;
  o.PlaySound(72);
  Show(Helper(o, 1), true);
  Remove(Helper(o, 2));
  Remove(Helper(o, 3));
  o.StartRoutine(o.OpenPorton(0.5f));
}
void TeleportDown(Objects& o) {  // 62
  OwnBool(o, "button_int", true);
  if (auto* lab = Lab()) lab->TeleportToUndeground();
  if (auto* fade = On<FadeAudio>(Helper(o, 0))) fade->FadeAudioClip(0);
  o.StartRoutine(o.DelaySound(0.5f, 57));
  StopMusic(o, 0);
  Download(o, "Orfanato");
  o.PlaySound(6);
}
// Laboratory entry 32 is shown on the way up and hidden by Wheel, so both effects must agree on
// that index.
void TeleportUp(Objects& o) {  // 63
  OwnBool(o, "button_int", true);
  StopMusic(o, 0);
  if (auto* lab = Lab()) {
    lab->TeleportToLab();
    Show(menu::Entry(lab->objects, 32), true);
  }
  o.PlaySound(6);
  o.StartRoutine(o.DelaySound(0.5f, 58));
}
void VideoCameraPickup(Objects& o) {  // 64
  Say(o, 56, 1, 5);
  Take(o, 28);
  if (auto* ui = OnGM<UI>(o)) Show(ui->symbolUI, true);
  DestroySelf(o);
}
void FitPart(Objects& o) {  // 65
  Show(Helper(o, 0), true);
  o.PlaySound(22);
}
void Wheel(Objects& o) {  // 66
  OwnBool(o, "wheel", true);
  if (auto* lab = Lab()) {
    Show(menu::Entry(lab->objects, 32), false);
    at(lab->events, 1, "events") = true;
  }
  Remove(Helper(o, 0));
  o.PlaySound(29);
  Remove(Helper(o, 1));
  Load(o, "House");
}
void ToolUse(Objects& o) {  // 68
  OwnBool(o, "tool", true);
  o.PlaySound(73);
  Remove(Helper(o, 1));
}
void FitTool(Objects& o) {  // 67
  Show(Helper(o, 0), true);
  o.PlaySound(46);
}
void OrphanageTool(Objects& o) {  // 69
  Take(o, 29);
  Say(o, 62, 1, 5);
  Show(Helper(o, 0), true);
  DestroySelf(o);
}
void OrphanageKey(Objects& o) {  // 70
  Say(o, 61, 1, 5);
  Take(o, 30);
  DestroySelf(o);
}

// Conditions of the rows that need more than "not used yet".
bool AtAmbush(Objects& o) {
  // Exactly 9 is wanted: at 8 or 10 the row stays unused and silent, and a later use tests again.
  Scene_Events* se = Island(o);
  return se && se->evCount == 9;
}
bool HasSlot10(Objects& o) {
  return Owns(o, 10);
}
bool HasSlot15(Objects& o) {
  return Owns(o, 15);
}
// Id 46 needs slot 18, and 47 needs slot 19. Any further id given this condition would also ask
// for 19.
bool HasLockerKey(Objects& o) {
  return Owns(o, o.id == 46 ? 18 : 19);
}
bool HasSlot29(Objects& o) {
  return Owns(o, 29);
}
bool HasSlot30(Objects& o) {
  return Owns(o, 30);
}
bool HousePanelSolved(Objects& o) {
  auto* panel = On<Manager_Place_2>(Helper(o, 0));
  return panel && panel->completed;
}
// Reads the state of another Objects component: helper 0 must be the battery slot, whose `ev`
// reaches 1 when it is filled.
bool SlotFilled(Objects& o) {
  auto* slot = On<Objects>(Helper(o, 0));
  return slot && slot->ev == 1;
}
bool TriggerPassed(Objects& o) {
  auto* tr = On<Tr_Events>(Helper(o, 0));
  return tr && tr->used;
}

// `Once` rows do nothing while `used` is set (or their condition fails) and
// set it before their steps; `Free` rows keep their own rules about it.
enum class Rule { Once, Free };
// `when` may be null, meaning no condition. `use` may not, as Object_Event calls it without a
// test.
struct Row {
  Rule rule;
  bool (*when)(Objects&);
  void (*use)(Objects&);
};
// A failed condition gives the player no message. An effect that must answer a refusal belongs in
// a Free row, as PanelWires does.
constexpr Row Once(void (*use)(Objects&), bool (*when)(Objects&) = nullptr) {
  return {Rule::Once, when, use};
}
// Takes no condition, so the function has to look at `used` and at the inventory itself where that
// matters.
constexpr Row Free(void (*use)(Objects&)) {
  return {Rule::Free, nullptr, use};
}

// The position of a row is its id, so inserting or reordering rows would change what ids stored in
// scenes do; the numbers beside them are only a reading aid. Size and rows must grow together: a
// larger size without a new row leaves a null `use` at the end.
constexpr std::array<Row, 71> kObjects{{
    /* 0 */ Once(Handle),
    /* 1 */ Once(Handle),
    /* 2 */ Once(Handle),
    /* 3 */ Once(Handle),
    /* 4 */ Once(PushLever),
    /* 5 */ Once(HotelAmbushLight, AtAmbush),
    /* 6 */ Once(Pistol),
    /* 7 */ Once(RadioKey),
    /* 8 */ Once(SpaceshipDoor),
    /* 9 */ Once(CeDoor),
    /* 10 */ Free(WarehouseKey),
    /* 11 */ Free(WarehouseLocker),
    /* 12 */ Once(OvenValves),
    /* 13 */ Free(HutKey),
    /* 14 */ Free(TowerOneLever),
    /* 15 */ Once(PuzzleButton),
    /* 16 */ Once(PuzzleButton),
    /* 17 */ Once(PuzzleButton),
    /* 18 */ Once(PushLever),
    /* 19 */ Once(PushLever),
    /* 20 */ Once(Fuse),
    /* 21 */ Free(PanelWires),
    /* 22 */ Once(HutKeyCard),
    /* 23 */ Once(Wires),
    /* 24 */ Once(ShedKey),
    /* 25 */ Once(AntennaKey),
    /* 26 */ Once(DockHint),
    /* 27 */ Once(RocketLauncher),
    /* 28 */ Once(Photo),
    /* 29 */ Once(HouseStart),
    /* 30 */ Once(InsertToolA, HasSlot10),
    /* 31 */ Once(Screwdriver),
    /* 32 */ Once(Screwdriver),
    /* 33 */ Once(InsertToolA, HasSlot15),
    /* 34 */ Once(HouseKey),
    /* 35 */ Once(ToolA),
    /* 36 */ Once(ToolB),
    /* 37 */ Once(ParkKey),
    /* 38 */ Once(HouseButton, HousePanelSolved),
    /* 39 */ Free(HouseBattery),
    /* 40 */ Free(HouseBattery),
    /* 41 */ Once(ToolC),
    /* 42 */ Once(ToolD),
    /* 43 */ Free(BatteryHolder),
    /* 44 */ Free(Locker),
    /* 45 */ Once(Button),
    /* 46 */ Once(LockerKey, HasLockerKey),
    /* 47 */ Once(LockerKey, HasLockerKey),
    /* 48 */ Once(LabCardA),
    /* 49 */ Once(LabCardB),
    /* 50 */ Once(LabCardC),
    /* 51 */ Free(BatterySlot),
    /* 52 */ Once(SlotButton, SlotFilled),
    /* 53 */ Once(LabCardD),
    /* 54 */ Once(PanelButton),
    /* 55 */ Once(HouseCard),
    /* 56 */ Once(LabCardE),
    /* 57 */ Once(AlarmButton),
    /* 58 */ Once(ElevatorCard),
    /* 59 */ Once(LabCardF),
    /* 60 */ Once(LabCardG),
    /* 61 */ Free(Porton),
    /* 62 */ Once(TeleportDown),
    /* 63 */ Once(TeleportUp, TriggerPassed),
    /* 64 */ Once(VideoCameraPickup),
    /* 65 */ Once(FitPart, HasSlot30),
    /* 66 */ Once(Wheel),
    /* 67 */ Once(FitTool, HasSlot29),
    /* 68 */ Once(ToolUse),
    /* 69 */ Once(OrphanageTool),
    /* 70 */ Once(OrphanageKey),
}};

// ---- what a push lever's clip reports: one function per lever ----

void TowerZero(Objects& o) {  // 4
  // The condition comes first, and a refusal changes only the animation. `used` is still set from
  // Object_Event at that point and stays so until DisablePush clears it. The list is tested for
  // emptiness before its first element is read.
  auto* g = OnGM<GameManager>(o);
  if (!g || g->atc_riddlers.empty() || !g->atc_riddlers[0]) {
    o.PlayAnimation(1);
    return;
  }
  RaiseTower(o, 0);
  o.NewTargetMission(5, 0);
  PlayEmitter(Helper(o, 2));
  Notify(o, 2, 5, 7);
  // The collider goes off only on success, so this step leaves a refused lever within reach for
  // another try.
  SetBox(o.objectRef(), false);
  Say(o, 3, 1, 5);
  WaypointOff();
  NoSpawnZarn(o, true);
  o.PlayMusic(0.5f, 5, 12);
}
// Sets `used` itself because row 14 is Free. There is no refusal: once the clip reports, the
// enemies are dealt with and the tower is raised.
void TowerOne(Objects& o) {  // 14
  o.used = true;
  o.DestroyAlEnemies();
  RaiseTower(o, 1);
  PlayEmitter(Helper(o, 1));
  WaypointOff();
  Notify(o, 8, 2, 7);
}
void TowerTwo(Objects& o) {  // 18
  // Counts only when the puzzle on helper 2 is completed. The emitter is helper 1 here, while
  // tower 0 has it at helper 2.
  auto* puzzle = On<Puzzle_00>(Helper(o, 2));
  if (!puzzle || !puzzle->completed) {
    o.PlayAnimation(1);
    Say(o, 18, 0, 5);
    return;
  }
  RaiseTower(o, 2);
  PlayEmitter(Helper(o, 1));
  o.NewTargetMission(3, 7);
  Notify(o, 10, 2, 7);
  SetBox(o.objectRef(), false);
  StopMusic(o, 0.5f);
  if (auto* se = Island(o)) {
    se->noSpawnZarn = true;
    Show(menu::Entry(se->objects, 22), true);
  }
}
void TowerThree(Objects& o) {  // 19
  // The visibility of helper 2 serves as the condition: the push holds only while that object is
  // active.
  ObjectRef panel = Helper(o, 2);
  if (!panel || !panel->activeSelf()) {
    o.PlayAnimation(1);
    return;
  }
  RaiseTower(o, 3);
  o.NewTargetMission(3, 0);
  PlayEmitter(Helper(o, 1));
  Say(o, 24, 0, 4);
  Notify(o, 2, 2, 7);
  if (auto* se = Island(o)) {
    se->noSpawnZarn = true;
    Show(menu::Entry(se->objects, 38), false);
  }
}

// A lever needs an entry here as well as a kObjects row. Without one its push would play, but the
// clip's report would have no effect.
struct Push {
  int id;
  void (*check)(Objects&);
};
constexpr std::array<Push, 4> kLevers{{
    {4, TowerZero},
    {14, TowerOne},
    {18, TowerTwo},
    {19, TowerThree},
}};

}  // namespace

// ---- the component ----

void Objects::OnEnable() {
  // Later enables keep the references as they are. What was missing the first time is made up for
  // by GM, Island and PlayerOf, but the animator is not looked up again.
  if (taken_) return;
  taken_ = true;
  a = gameObject().GetComponent<Animator>();
  gm = FindWithTag("GM");
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  se = FindWithTag<Scene_Events>("SME");
}

// Ids outside the table are ignored. Testing the condition before marking the object means a
// refused use can be repeated.
void Objects::Object_Event() {
  if (id < 0 || id >= static_cast<int>(kObjects.size())) return;
  const Row& row = kObjects[static_cast<std::size_t>(id)];
  if (row.rule == Rule::Once) {
    if (used || (row.when && !row.when(*this))) return;
    used = true;
  }
  row.use(*this);
}

// False arms a Once row again; true blocks it without running its effect.
void Objects::SetUsed(bool val) {
  used = val;
}

// Clears all the listed bools first, so that one is left on. A refused lever relies on this: index
// 1 also switches off the push at index 0.
void Objects::PlayAnimation(int animation) {
  if (!a) return;
  for (const auto& name : animations) a->SetBool(name, false);
  a->SetBool(at(animations, animation, "animations"), true);
}

void Objects::PlaySound(int i) {
  if (auto* fx = OnGM<SoundEffects>(*this))
    fx->PlaySound(i);
  else
    PlaySoundOnGM(i);
}

void Objects::PlayMusic(float val, float sec, int i) {
  if (auto* m = OnGM<Music>(*this)) m->PlayMusic(val, sec, i);
}

// `sec` comes first and the index second, the reverse of Say and Notify: (2, 1) means target 1.
void Objects::NewTargetMission(float sec, int i) {
  if (auto* w = FindWithTag<MissionWaypoint>("MainCamera")) w->SetTarget(sec, i);
}

// Goes through TakeDamage and not Destroy, so each enemy handles the hit itself. Objects tagged
// Alien without an Alien_Patrol_00 are passed over, and one stalker at most is hit.
void Objects::DestroyAlEnemies() {
  for (const ObjectRef& alien : FindAllWithTag("Alien"))
    if (auto* al = On<Alien_Patrol_00>(alien)) al->TakeDamage(1000);
  if (auto* stalker = FindWithTag<Stalker_Patrol_00>("Stalker")) stalker->TakeDamage(1000);
}

// Without a GameManager chapter 0 is assumed. The chapter decides which component is sought on
// `manager`; beyond chapter 1 only the animation and the sound remain. The id goes to the panel
// unchanged as the handle's number.
void Objects::Handles() {
  auto* g = OnGM<GameManager>(*this);
  const int chapter = g ? g->chapter : 0;
  if (chapter == 0) {
    if (auto* panel = On<Manager_Place>(manager)) panel->ATCPanel(id);
  } else if (chapter == 1) {
    if (auto* panel = On<Manager_Place_2>(manager)) panel->ATCPanel(id);
  }
  PlayAnimation(0);
  PlaySound(5);
}

// The second half of PushLever. An id that is not in kLevers does nothing.
void Objects::CheckPush() {
  for (const Push& lever : kLevers)
    if (lever.id == id) lever.check(*this);
}

// Id 17 gives k = 2 and reads solved[2]. A missing puzzle or a k out of range counts as unsolved
// and resets the button.
void Objects::CheckPuzzleButton() {
  const int k = id - 15;
  auto* puzzle = On<Puzzle_00>(Helper(*this, 0));
  if (puzzle && k >= 0 && k < static_cast<int>(puzzle->solved.size()) &&
      puzzle->solved[static_cast<std::size_t>(k)])
    PlaySound(27);
  else
    ResetButton();
}

// Swaps the two bools to start the reverse animation. The button stays `used` until DisablePush,
// which keeps it from being pressed again on its way back.
void Objects::ResetButton() {
  SetBool(Helper(*this, 1), "button", false);
  SetBool(Helper(*this, 1), "button_rev", true);
  PlaySound(28);
}

// The id test matters because helper 1 is something else on other objects, such as the emitter on
// levers 14, 18 and 19.
void Objects::DisablePush() {
  used = false;
  if (id >= 15 && id <= 17) SetBool(Helper(*this, 1), "button_rev", false);
}

// Helper 0 is opened and its collider switched off before the tool's own object goes.
void Objects::ToolEndAnim() {
  SetBool(Helper(*this, 0), "vent", true);
  SetBox(Helper(*this, 0), false);
  DestroySelf(*this);
}

// The collider goes off as the animation starts, so it does not block the way until the gate has
// finished moving.
void Objects::OpenGateWall() {
  SetBox(Helper(*this, 0), false);
  SetBool(Helper(*this, 0), "open_gate", true);
}

// The second gate is helper 1 and listens to a different bool.
void Objects::OpenGateWall01() {
  SetBox(Helper(*this, 1), false);
  SetBool(Helper(*this, 1), "gate_02", true);
}

// Drives the animator of helper 1, whereas Locker sets the bool of the same name on its own.
void Objects::OpenLocker() {
  PlaySound(12);
  SetBool(Helper(*this, 1), "puerta_locker", true);
}

// Sets the same bool as OpenGateWall but leaves the collider as it is.
void Objects::OpenGate() {
  SetBool(Helper(*this, 0), "open_gate", true);
}

void Objects::DestroyThisObject() {
  DestroySelf(*this);
}

// ---- one-step routines ----

Routine Objects::DelaySound(float sec, int i) {
  co_await Wait(sec);
  PlaySound(i);
}

// Helper 1 is the look target of HotelAmbushLight, so it is removed only after the look has been
// blocked and its target cleared. The controller and director are looked up after the wait, as the
// scene may have changed meanwhile.
Routine Objects::DestroyTarget(float sec) {
  co_await Wait(sec);
  if (auto* c = Controller(*this)) c->SetEnabled(true);
  if (auto* look = FindWithTag<LookAt>("MainCamera")) {
    look->block = true;
    look->target = {};
  }
  StartRoutine(ATCPlayerMove(5, 2, 8));
  if (Scene_Events* island = Island(*this)) {
    at(island->evs, 3, "evs") = true;
    island->ATClp(false);
    Remove(menu::Entry(island->tempObjs, 1));
    Remove(menu::Entry(island->tempObjs, 2));
    island->DisableLightp(false);
  }
  StartRoutine(ATCFlashLight(3));
  Remove(Helper(*this, 1));
}

Routine Objects::ATCPlayerMove(float sec, float i, float d) {
  co_await Wait(sec);
  if (auto* c = Controller(*this)) c->StopMovement(i, d);
}

Routine Objects::ATCFlashLight(float sec) {
  co_await Wait(sec);
  if (Scene_Events* island = Island(*this)) island->ATClp(true);
}

// PanelWires leaves the destroying to this routine, which still needs the object's helpers after
// its wait.
Routine Objects::DelayBoxCollider(float sec) {
  co_await Wait(sec);
  SetBox(Helper(*this, 1), true);
  DestroySelf(*this);
}

// Moves whichever alien the tag lookup returns to spawner position 2 and gives it position 1 as
// its waypoint. Without an alien or a spawner it ends quietly; without position 2 the alien stays
// where it is but still gets the waypoint.
Routine Objects::DelayAlien(float sec) {
  co_await Wait(sec);
  ObjectRef alien = FindWithTag("Alien");
  auto* spawner = FindWithTag<SpawnObj>("SME");
  if (!alien || !spawner) co_return;
  if (ObjectRef place = menu::Entry(spawner->positions, 2)) {
    alien->SetPosition(place->position());
    alien->SetRotation(place->rotation());
  }
  if (auto* guard = alien->GetComponent<Alien_Vigilant>())
    guard->waypoint = menu::Entry(spawner->positions, 1);
}

Routine Objects::OpenPorton(float sec) {
  co_await Wait(sec);
  SetBool(Helper(*this, 0), "porton", true);
  PlaySound(59);
}

}  // namespace zarn
