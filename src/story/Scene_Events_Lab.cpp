/*
 * Runs the laboratory chapter as timed sequences. An operation makes its immediate changes and
 * starts several routines side by side; each waits its own delay, acts, and may start the next, so
 * the order of events comes from the delays and not from the order of the lines. No routine
 * reports back or is cancelled here, so calling an operation twice runs its timeline twice.
 * Services are looked up on the "GM" object at the moment of use, and a step whose service or
 * story object is missing is generally passed over while the rest go on.
 */
#include "story/Scene_Events_Lab.h"

#include <iterator>

#include "ads/Admob.h"
#include "audio/FadeAudio.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "enemies/Alien_Vigilant.h"
#include "enemies/SpawnObj.h"
#include "hud/Notifications.h"
#include "hud/UI.h"
#include "menus/MenuTools.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Display.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Player.h"
#include "state/CreditRoll.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"
#include "state/SceneManagerGame.h"
#include "story/Doors.h"

namespace zarn {

ZARN_REGISTER(Scene_Events_Lab);

namespace {

// Story objects by index.
constexpr int kLabDoorA = 0;
constexpr int kLabDoorB = 1;
constexpr int kElevatorLeft = 10;
constexpr int kElevatorRight = 11;
constexpr int kElevatorSeal = 15;
constexpr int kReturnDoor = 19;
constexpr int kDeliriumVoice = 23;
constexpr int kDeliriumDoor = 25;
constexpr int kAmbience = 26;
constexpr int kUndergroundProps = 28;
constexpr int kRadio = 29;

constexpr int kLabRig = 14;           // GameManager.objects: the laboratory's rig dressing
constexpr int kReturnPoint = 13;      // the death handler's point back in the laboratory
constexpr int kUndergroundPoint = 2;  // the respawn point while the player is below
constexpr int kTouchControls = 9;     // HUD controls 0 to 8
// RestoreUI leaves the camera view (1) and record (8) buttons as they are:
// they follow the video camera, not the hand-overs.
constexpr int kRestoredControls[] = {0, 2, 3, 4, 5, 6, 7};

// Seconds from the ShowCredits call to the first panel.
constexpr float kCreditsStart = 10;

// Gives null both for an empty reference and for an object without the component, so callers need
// one test.
template <class T>
T* On(const ObjectRef& o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void SetMenuActive(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}

void Show(const ObjectRef& o, bool val) {
  if (o) o->SetActive(val);
}

}  // namespace

// ---- lookups ----

namespace {

// Falls back to a search by tag because operations may be called before OnStart has filled gm. The
// result is not stored, so the search repeats until then.
SceneObject* GMOf(const Scene_Events_Lab& lab) {
  return lab.gm ? lab.gm.get() : FindWithTag("GM").get();
}

template <class T>
T* OnGM(const Scene_Events_Lab& lab) {
  SceneObject* g = GMOf(lab);
  return g ? g->GetComponent<T>() : nullptr;
}

// The player as the director took it at the start, or as PlayerManager
// knows it before then.
FirstPersonController* Mover(Scene_Events_Lab& lab) {
  // Whatever is found is kept in lab.player, so later calls skip the search. StartScene overwrites
  // it with the object tagged "Player".
  if (!lab.player && PlayerManager::instance) lab.player = PlayerManager::instance->player;
  if (!lab.player) lab.player = FindWithTag("Player");
  return On<FirstPersonController>(lab.player);
}

Doors* DoorAt(const Scene_Events_Lab& lab, int i) {
  return On<Doors>(menu::Entry(lab.objects, i));
}

void AnimBool(const Scene_Events_Lab& lab, int i, const char* param, bool val) {
  if (auto* an = On<Animator>(menu::Entry(lab.objects, i))) an->SetBool(param, val);
}

// Covers controls 0 to 8, including 1 and 8, which RestoreUI leaves alone. A hand-over that hides
// the controls this way needs ATCControls with true to bring those two back.
void SwitchControls(Scene_Events_Lab& lab, bool val) {
  auto* ui = OnGM<UI>(lab);
  if (!ui) return;
  for (int i = 0; i < kTouchControls; ++i) Show(menu::Entry(ui->controls, i), val);
}

}  // namespace

// ---- creation ----

void Scene_Events_Lab::OnStart() {
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
  StartRoutine(StartScene(1.5f));
  LightProbes::Tetrahedralize();
}

// ---- operations ----

void Scene_Events_Lab::RemoveHouseBarrier() {
  // Guards against a scene whose list is too short: index 32 needs at least 33 entries, and with
  // 32 or fewer there is nothing to remove.
  if (kHouseBarrier >= static_cast<int>(objects.size())) return;
  if (ObjectRef barrier = objects[kHouseBarrier]) Destroy(barrier);
}

void Scene_Events_Lab::PlaySound(int i) {
  if (auto* fx = OnGM<SoundEffects>(*this))
    fx->PlaySound(i);
  else
    PlaySoundOnGM(i);
}

void Scene_Events_Lab::EventAfterSymbolRecorded(ObjectRef point) {
  if (auto* alien = FindWithTag<Alien_Vigilant>("Alien")) alien->SetDestinationCheck(point);
}

void Scene_Events_Lab::KillAliens(float sec) {
  StartRoutine(DestroyAliens(sec));
}

void Scene_Events_Lab::PlayRadio() {
  StartRoutine(DelayRadio(2));
}

// Timeline from the call: the "Orfanato" load is requested at once, the first sounds come at 22 s,
// the next at 60 s, and the door is unblocked at 100 s, since DelayEventsDelirio adds 40 s to its
// own 60. Shortening these delays also shortens the time the load has before that door can be
// used.
void Scene_Events_Lab::EventsAfterSymbol8() {
  StartRoutine(DelayEventsAfterSymbol8(22));
  StartRoutine(DelayEventsDelirio(60));
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->Load("Orfanato");
}

void Scene_Events_Lab::OpenDoorsElevtaor() {
  // The seal is destroyed and not switched off, so closing the elevator later does not bring it
  // back.
  if (ObjectRef seal = menu::Entry(objects, kElevatorSeal)) Destroy(seal);
  AnimBool(*this, kElevatorLeft, "elev00", true);
  AnimBool(*this, kElevatorRight, "elev01", true);
}

// Each leaf has its own pair of animator flags: the left uses "elev00" and "elev02", the right
// "elev01" and "elev03". Closing clears the first of the pair and sets the second.
void Scene_Events_Lab::CloseDoorsElevtaor() {
  AnimBool(*this, kElevatorLeft, "elev00", false);
  AnimBool(*this, kElevatorLeft, "elev02", true);
  AnimBool(*this, kElevatorRight, "elev01", false);
  AnimBool(*this, kElevatorRight, "elev03", true);
}

void Scene_Events_Lab::OpenDoors() {
  for (int i : {kLabDoorA, kLabDoorB})
    if (Doors* door = DoorAt(*this, i)) door->OpenDoorQuickly();
}

void Scene_Events_Lab::CloseDoorsLab() {
  // Both doors are told to close before either is blocked, so the close calls run with block as it
  // was. OpenDoors does not clear block.
  for (int i : {kLabDoorA, kLabDoorB})
    if (Doors* door = DoorAt(*this, i)) door->CloseDoorsQuicly();
  for (int i : {kLabDoorA, kLabDoorB})
    if (Doors* door = DoorAt(*this, i)) door->block = true;
}

// The menu, the player and the touch controls go off at once, the fade starts at 0.3 s and the
// load is requested at 2 s. They are still off when this timeline ends.
void Scene_Events_Lab::TeleportToUndeground() {
  SetMenuActive(false);
  if (auto* fps = OnGM<FPSPlayer>(*this)) fps->ATCPlayer(false);
  StartRoutine(ATCControls(0, false));
  StartRoutine(Fade(0.3f, true, 0.8f));
  StartRoutine(LoadUndergroundScene(2));
  if (auto* death = OnGM<Death_Event_Lab>(*this)) death->SetRespawnPosition(kUndergroundPoint);
  // Running stays off after the return as far as this director goes: TeleportToLab leaves runAtc
  // alone, and DelayEventsSymbol8 is the step that sets it again.
  if (FirstPersonController* fpc = Mover(*this)) fpc->runAtc = false;
  if (auto* ads = OnGM<Admob>(*this)) ads->ShowAD(1.2f);
}

// Timeline from the call: fade at 0.3 s, player moved at 2 s, underground scene dropped at 2.5 s,
// menu and player back on at 3 s (2 + 1), touch controls and the opposite fade at 5 s (2 + 3). The
// move must stay ahead of the unload, or the player would still be standing in the scene being
// removed; keep that half second when changing either delay.
void Scene_Events_Lab::TeleportToLab() {
  SetMenuActive(false);
  if (auto* fps = OnGM<FPSPlayer>(*this)) fps->ATCPlayer(false);
  StartRoutine(ATCControls(0, false));
  StartRoutine(ATCControls(5, true));
  if (auto* ads = OnGM<Admob>(*this)) ads->ShowAD(4);
  StartRoutine(Fade(0.3f, true, 0.8f));
  StartRoutine(DownLoadUndergroundScene(2.5f));
  StartRoutine(TeleportPlayerTolab(2));
  if (auto* spawner = sm ? sm->GetComponent<SpawnObj>() : FindWithTag<SpawnObj>("SME"))
    spawner->Spawn(3, 5, 2);
  if (Doors* door = DoorAt(*this, kReturnDoor)) {
    door->CloseDoorsQuicly();
    door->block = true;
  }
  if (ObjectRef ambience = menu::Entry(objects, kAmbience)) {
    // The ambience starts now at volume 0.2; DelayAmbientSound passes 0 to the FadeAudio on the
    // same object 5 s later.
    if (auto* au = ambience->GetComponent<AudioSource>()) {
      au->volume = 0.2f;
      au->Play();
    }
  }
  StartRoutine(DelayAmbientSound(5));
  if (ObjectRef props = menu::Entry(objects, kUndergroundProps)) Destroy(props);
}

void Scene_Events_Lab::TeleportPlayerToIsland2() {
  StartRoutine(LoadIsland2(2));
}

void Scene_Events_Lab::ShowCredits() {
  StartRoutine(DisplayCredit(kCreditsStart, 0));
}

void Scene_Events_Lab::RestoreUI(bool val) {
  auto* ui = OnGM<UI>(*this);
  if (!ui) return;
  for (int i : kRestoredControls) Show(menu::Entry(ui->controls, i), val);
}

// ---- one-step routines ----

Routine Scene_Events_Lab::StartScene(float sec) {
  // The delays started below count from the end of this wait: the fade comes at 2 s after OnStart
  // and StartPlayer at 5.5 s. FPSPlayer must be given the player here, before StartPlayer switches
  // it on.
  co_await Wait(sec);
  StartRoutine(Fade(0.5f, false, 1));
  player = FindWithTag("Player");
  GameManager* game = OnGM<GameManager>(*this);
  if (game) Show(menu::Entry(game->objects, kLabRig), true);
  if (auto* fps = OnGM<FPSPlayer>(*this)) fps->player = player;
  if (auto* notes = OnGM<Notifications>(*this)) notes->SetNotification(20, 5, 7);
  StartRoutine(StartPlayer(4));
  if (auto* p = On<Player>(player)) {
    p->PlayNoiseSound();
    p->atc_Crouch = true;
  }
  RestoreUI(true);
}

Routine Scene_Events_Lab::StartPlayer(float sec) {
  co_await Wait(sec);
  if (auto* fps = OnGM<FPSPlayer>(*this)) fps->ATCPlayer(true);
  SetMenuActive(true);
}

// Does not wait itself: the routine it returns is FadeAfter's, which takes the delay.
Routine Scene_Events_Lab::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

Routine Scene_Events_Lab::ATCControls(float sec, bool val) {
  co_await Wait(sec);
  SwitchControls(*this, val);
}

Routine Scene_Events_Lab::DelayRadio(float sec) {
  co_await Wait(sec);
  if (auto* au = On<AudioSource>(menu::Entry(objects, kRadio))) au->Play();
}

Routine Scene_Events_Lab::DelayAmbientSound(float sec) {
  co_await Wait(sec);
  if (auto* fade = On<FadeAudio>(menu::Entry(objects, kAmbience))) fade->FadeAudioClip(0);
}

Routine Scene_Events_Lab::DelayEventsAfterSymbol8(float sec) {
  co_await Wait(sec);
  PlaySound(61);
  if (auto* fx = On<SoundEffects>(menu::Entry(objects, kDeliriumVoice))) fx->PlaySound(0);
}

Routine Scene_Events_Lab::DelayEventsDelirio(float sec) {
  co_await Wait(sec);
  PlaySound(63);
  StartRoutine(DelayEventsSymbol8(40));
}

Routine Scene_Events_Lab::DelayEventsSymbol8(float sec) {
  co_await Wait(sec);
  // Unblocks the door without opening it. If the player's controller is missing, the run settings
  // are skipped but the music still stops.
  if (Doors* door = DoorAt(*this, kDeliriumDoor)) door->block = false;
  if (FirstPersonController* fpc = Mover(*this)) {
    fpc->runAtc = true;
    fpc->m_RunSpeed = 6;
  }
  if (auto* music = OnGM<Music>(*this)) music->StopMusic(1);
}

Routine Scene_Events_Lab::DestroyAliens(float sec) {
  co_await Wait(sec);
  // The search is made after the wait, so aliens that appear during the delay are destroyed too.
  for (const ObjectRef& alien : FindAllWithTag("Alien")) Destroy(alien);
}

Routine Scene_Events_Lab::LoadUndergroundScene(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->Load("Undeground");
  if (auto* death = OnGM<Death_Event_Lab>(*this)) death->ResetJoystick();
}

Routine Scene_Events_Lab::DownLoadUndergroundScene(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->DownloadScene("Undeground");
}

Routine Scene_Events_Lab::TeleportPlayerTolab(float sec) {
  co_await Wait(sec);
  if (auto* death = OnGM<Death_Event>(*this)) death->TeleportPlayer(kReturnPoint);
  // The last respawn point set was the shaft below, whose scene is about to
  // go: a death from here on would put the player back in the void.
  if (auto* death = OnGM<Death_Event_Lab>(*this)) death->SetRespawnPosition(kReturnPoint);
  StartRoutine(TeleportPlayerTolabEvents(1));
  // Set together with the move and not when TeleportToLab is called, so other actors see flag 8
  // change 2 s after that call.
  at(events, 8, "events") = true;
  StartRoutine(Fade(3, false, 0.8f));
  if (auto* death = OnGM<Death_Event_Lab>(*this)) death->ResetJoystick();
}

Routine Scene_Events_Lab::TeleportPlayerTolabEvents(float sec) {
  co_await Wait(sec);
  SetMenuActive(true);
  if (auto* fps = OnGM<FPSPlayer>(*this)) fps->ATCPlayer(true);
}

Routine Scene_Events_Lab::LoadIsland2(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->Load("Island2");
  // Counted from TeleportPlayerToIsland2, the island load is requested at 2 s and the laboratory
  // is dropped at 6 s. The four seconds are a fixed allowance; nothing here checks that the load
  // has finished.
  StartRoutine(DownLoadLabScene(4));
}

Routine Scene_Events_Lab::DownLoadLabScene(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->DownloadScene("Lab");
}

// Each panel starts its successor, so the roll is a chain of single steps: val is the place in the
// roll, and the last panel starts RestartGame instead of another DisplayCredit. If no panel comes
// back, the chain ends there and the game is not restarted.
Routine Scene_Events_Lab::DisplayCredit(float sec, int val) {
  co_await Wait(sec);
  const CreditPanel* panel = ShowCreditPanel(OnGM<GameManager>(*this), val);
  if (!panel) co_return;
  StartRoutine(DisableCredit(kCreditShown, panel->gmObject));
  if (LastCreditPanel(val))
    StartRoutine(RestartGame(panel->next));
  else
    StartRoutine(DisplayCredit(panel->next, val + 1));
}

// Here val is the panel's gmObject, not its place in the roll as in DisplayCredit.
Routine Scene_Events_Lab::DisableCredit(float sec, int val) {
  co_await Wait(sec);
  HideCreditPanel(OnGM<GameManager>(*this), val);
}

Routine Scene_Events_Lab::RestartGame(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>(*this)) loader->RestartGame();
}

}  // namespace zarn
