// The trigger events of the house (ids 38 to 49) and of the later scenes
// (ids 72 to 90): one small function per id, in the order of their rows,
// contributed to the one catalogue of Tr_Events (Tr_EventsRows.h). The
// house events reach the house director through `sem2`; the later scenes
// have no director.
#include <iterator>

#include "audio/Ambient_Sound.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "enemies/SpawnObj.h"
#include "hud/MissionWaypoint.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/Death_Event_SH.h"
#include "player/FirstPersonController.h"
#include "player/Inventory.h"
#include "player/Objects.h"
#include "player/Player.h"
#include "state/SceneManagerGame.h"
#include "story/Doors.h"
#include "story/SEM2.h"
#include "story/StoryLookups.h"
#include "story/Tr_Events.h"
#include "story/Tr_EventsRows.h"

namespace zarn {

namespace {

// --- What the rows name ------------------------------------------------------

SceneObject& Own(const Tr_Events& t, int i) {
  ObjectRef o = at(t.objects, i, "Tr_Events.objects");
  if (!o) throw GameFault(t.gameObject().path() + ": its object " + std::to_string(i) + " is gone");
  return *o;
}

bool Once(Tr_Events& t, bool condition = true) {
  if (t.used || !condition) return false;
  t.used = true;
  return true;
}

HouseDirector& House(const Tr_Events& t) {
  if (!t.sem2) throw GameFault(t.gameObject().path() + ": no house director");
  return *t.sem2;
}

bool HouseEvent(const Tr_Events& t, int k) {
  return at(House(t).events, k, "SEM2.events");
}
void SetHouseEvent(const Tr_Events& t, int k) {
  at(House(t).events, k, "SEM2.events") = true;
}

void Sound(int n) {
  PlaySoundOnGM(n);
}
void PlayMusic(const Tr_Events& t, float v, float s, int n) {
  if (auto* music = On<Music>(t.gm)) music->PlayMusic(v, s, n);
}
void StopMusic(const Tr_Events& t, float s) {
  if (auto* music = On<Music>(t.gm)) music->StopMusic(s);
}

// The movement controller of the player the event took at its start.
FirstPersonController& Controller(const Tr_Events& t) {
  if (!t.player) throw GameFault(t.gameObject().path() + ": no player");
  return Need<FirstPersonController>(*t.player);
}
void Freeze(const Tr_Events& t) {
  Controller(t).StopMovement(0, 0);
}

void PauseMenu(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}
MissionWaypoint& Waypoint() {
  auto* w = FindWithTag<MissionWaypoint>("MainCamera");
  if (!w) throw GameFault("the main camera has no MissionWaypoint");
  return *w;
}
SceneManagerGame& Loader(const Tr_Events& t) {
  auto* loader = On<SceneManagerGame>(t.gm);
  if (!loader) throw GameFault("\"GM\" has no SceneManagerGame");
  return *loader;
}

// The scene's director object, taken again as these events do, and what
// it carries.
ObjectRef Director(ObjectRef& keep) {
  keep = FindWithTag("SME");
  if (!keep) throw GameFault("no object tagged \"SME\"");
  return keep;
}
// A scene without a spawner there spawns nothing.
void Spawn(ObjectRef on, int i, int d, float sec) {
  if (auto* spawner = On<SpawnObj>(on)) spawner->Spawn(i, d, sec);
}
void HouseRespawn(ObjectRef sme, int i) {
  if (auto* death = On<Death_Event_SH>(sme)) death->SetRespawnPosition(i);
}

bool AnyAlien() {
  return static_cast<bool>(FindWithTag("Alien"));
}
bool EventOnUsed(const Tr_Events& t, int i) {
  return Need<Tr_Events>(Own(t, i)).used;
}
bool HasItem(const Tr_Events& t, int i) {
  auto* inventory = On<Inventory>(t.gm);
  return inventory && at(inventory->items, i, "Inventory.items");
}
AudioSource& EmitterOn(const Tr_Events& t, int i) {
  return Need<AudioSource>(Own(t, i));
}
void PlayOwnEmitter(Tr_Events& t) {
  Need<AudioSource>(t.gameObject()).Play();
}

// --- The house: ids 38 to 49 ------------------------------------------------

// The dog is taken while the girl watches; afterwards, stepping out by the
// open door o2 stops her and shows o1.
void Event38(Tr_Events& t) {
  if (!t.used) {
    if (!HouseEvent(t, 0)) return;
    t.used = true;
    SetHouseEvent(t, 1);
    SceneObject& dog = Own(t, 0);
    Need<Animator>(dog).SetBool("dog_abduction", true);
    Need<AudioSource>(dog).Play();
    Freeze(t);
    t.StartRoutine(t.DelayMovement(15));
    return;
  }
  if (!Need<Doors>(Own(t, 2)).isOpen) return;
  Freeze(t);
  Own(t, 1).SetActive(true);
  Sound(7);
}

void Event39(Tr_Events& t) {
  if (!Once(t, HouseEvent(t, 1))) return;
  StopMusic(t, 1);
  SetHouseEvent(t, 2);
  Spawn(Director(t.sm2), 0, 0, 1);
}

void Event40(Tr_Events& t) {
  if (!Once(t, HouseEvent(t, 2))) return;
  SetHouseEvent(t, 3);
  t.player = FindWithTag("Player");
  Freeze(t);
  t.StartRoutine(t.DelayMovement(15));
  PlayMusic(t, 0.2f, 15, 1);
}

void Event41(Tr_Events& t) {
  SceneObject& o = Own(t, 0);
  if (Need<AudioSource>(o).isPlaying()) return;
  Need<Ambient_Sound>(o).PlaySounds(0.2f, 0, 0);
}

void Event42(Tr_Events& t) {
  SceneObject& o = Own(t, 0);
  if (!Need<AudioSource>(o).isPlaying()) return;
  Need<Ambient_Sound>(o).StopSound(0);
}

void Event43(Tr_Events& t) {
  if (!Once(t, EventOnUsed(t, 1))) return;
  EmitterOn(t, 0).Play();
}

// The aliens told to die here die in the next frame: they still count as
// there at the moment of entry, so nothing spawns over them.
void Event44(Tr_Events& t) {
  ObjectRef sme = Director(t.sm2);
  HouseRespawn(sme, 1);
  t.StartRoutine(t.DestroyAliensVigilants(0));
  if (!AnyAlien() && EventOnUsed(t, 1)) Spawn(sme, 0, 0, 0.5f);
}

void Event45(Tr_Events& t) {
  ObjectRef sme = Director(t.sm2);
  HouseRespawn(sme, 0);
  t.StartRoutine(t.DestroyAliensVigilants(0));
  if (!HasItem(t, 12) || AnyAlien()) return;
  Spawn(sme, 0, 5, 0.5f);
  Spawn(sme, 0, 6, 0.5f);
  Spawn(sme, 0, 0, 0.5f);
}

void Event46(Tr_Events& t) {
  if (!Once(t)) return;
  Need<Doors>(Own(t, 0)).CloseDoorsQuicly();
  Own(t, 1).SetActive(true);
}

void Event47(Tr_Events& t) {
  if (!Once(t, !at(t.objects, 1, "Tr_Events.objects"))) return;
  Need<Doors>(Own(t, 0)).OpenDoorQuickly();
  Spawn(Director(t.sm3), 0, 0, 0.5f);
}

void Event48(Tr_Events& t) {
  if (!Once(t)) return;
  Sound(48);
  PlayMusic(t, 0.3f, 3, 17);
}

// The touch controls vanish for 10 s while the girl stands still; control 7
// and then all of them come back.
void Event49(Tr_Events& t) {
  if (!Once(t, Need<Objects>(Own(t, 0)).used)) return;
  Spawn(t.gm, 8, 0, 0);
  Spawn(Director(t.sm), 0, 0, 0);
  FirstPersonController& fpc = Controller(t);
  fpc.StopMovement(0, 0);
  fpc.runAtc = true;
  t.StartRoutine(t.DelayCustomMovement(10, 5, 5));
  t.StartRoutine(t.SetUIElement(10, 7, true));
  t.StartRoutine(t.ControlBack(10));
  t.RestoreUI(false);
}

// --- The later scenes: ids 72 to 90 -------------------------------------------

void Event72(Tr_Events& t) {
  if (ObjectRef o = at(t.objects, 0, "Tr_Events.objects")) o->SetActive(true);
}
void Event73(Tr_Events& t) {
  if (ObjectRef o = at(t.objects, 0, "Tr_Events.objects")) o->SetActive(false);
}

void Event74(Tr_Events& t) {
  if (!Once(t)) return;
  Sound(65);
  PlayMusic(t, 0.4f, 8, 23);
}

void Event75(Tr_Events& t) {
  if (!Once(t)) return;
  EmitterOn(t, 0).Play();
}

template <int N>
void OnceSound(Tr_Events& t) {
  if (Once(t)) Sound(N);
}

void Event79(Tr_Events& t) {
  if (!Once(t)) return;
  StopMusic(t, 1);
  PlayMusic(t, 0.5f, 4, 26);
}

// The kid flies away: the girl freezes where she stands and the woods'
// closing begins (the kid's animation ends in the credits).
void Event80(Tr_Events& t) {
  if (!Once(t)) return;
  PauseMenu(false);
  Need<Player>(*t.player).lockWeapon = true;
  t.StartRoutine(t.DelayCustomMovement(0, 0, 0));
  StopMusic(t, 0);
  Need<Animator>(Own(t, 0)).SetBool("kid_flying", true);
  PlayMusic(t, 0.5f, 1, 25);
  Waypoint().ATCWaypoint(false);
}

void Event81(Tr_Events& t) {
  if (!Once(t)) return;
  PlayOwnEmitter(t);
  FirstPersonController& fpc = Controller(t);
  fpc.runAtc = false;
  fpc.m_WalkSpeed = 2;
  fpc.m_RunSpeed = 5;
}

void Event82(Tr_Events& t) {
  if (Once(t)) PlayOwnEmitter(t);
}

template <int N>
void OnceTarget(Tr_Events& t) {
  if (Once(t)) Waypoint().SetTarget(0, N);
}

void Event88(Tr_Events& t) {
  Loader(t).Load("Top_Right");
}
void Event89(Tr_Events& t) {
  Loader(t).DownloadScene("Top_Right");
}

void Nothing(Tr_Events&) {}

constexpr TrEventRow kRows[] = {
    {38, Event38},       {39, Event39},       {40, Event40},       {41, Event41},
    {42, Event42},       {43, Event43},       {44, Event44},       {45, Event45},
    {46, Event46},       {47, Event47},       {48, Event48},       {49, Event49},
    {72, Event72},       {73, Event73},       {74, Event74},       {75, Event75},
    {76, OnceSound<66>}, {77, OnceSound<67>}, {78, OnceSound<68>}, {79, Event79},
    {80, Event80},       {81, Event81},       {82, Event82},       {83, OnceTarget<1>},
    {84, OnceTarget<2>}, {85, OnceTarget<3>}, {86, OnceTarget<4>}, {87, OnceTarget<5>},
    {88, Event88},       {89, Event89},       {90, Nothing},
};

}  // namespace

std::span<const TrEventRow> HouseTrEventRows() {
  return kRows;
}

}  // namespace zarn
