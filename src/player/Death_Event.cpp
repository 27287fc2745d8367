/*
 * Plays out a player's death as a chain of timed routines, then mends the island's story around
 * it. Die starts Recover, which starts Respawn, and each delay counts from the step that starts
 * the routine. Virtual hooks between the steps let the handlers add to the chain without copying
 * its timing, and the Family flags switch weapons and facing. Player::alive keeps a second hit
 * from starting the chain twice, while dCount, gm and player carry state from step to step. The
 * island part hangs on CheckDeathCount, which continues the story after the first death, and
 * CheckEvents, which restarts an interrupted stage.
 */
#include "player/Death_Event.h"

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "enemies/SpawnObj.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "menus/MenuTools.h"
#include "menus/Menu_Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/VolumetricLight.h"
#include "player/Cam_Holder.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Headbob.h"
#include "player/HeadbobSofia.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "weapons/WeaponControl.h"

namespace zarn {

ZARN_REGISTER(Death_Event);

namespace {
// Timeline, seconds after the death.
constexpr float kFadeOutAt = 6;
constexpr float kFadeOutTime = 1;
// The fade ends at 6 + 1 = 7 s, so the recovery at 7.2 and the move at 7.2 + 1 = 8.2 happen on a
// black screen. Shortening this below 7 would show them.
constexpr float kRecoverAt = 7.2f;
constexpr float kRespawnAfterRecover = 1;
constexpr float kControlAfterRespawn = 1;
constexpr float kFadeInAfterRespawn = 2;
constexpr float kFadeInTime = 0.5f;
// Falls at 7.2 + 2 = 9.2 s, the same moment as the return of control at 8.2 + 1.
constexpr float kClearEnemiesAfterRecover = 2;
constexpr float kBreathAt = 2.7f;
constexpr int kBreathSound = 14;
// Camera holder animations.
constexpr int kDeathAnimation = 1;
constexpr int kRecoverAnimation = 2;

void SetMenuActive(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}

void DestroyTagged(std::string_view tag) {
  for (ObjectRef o : FindAllWithTag(tag)) Destroy(o);
}

// The hunting aliens' shots, every object tagged `hunters`, and the
// first dropship if one is about.
void ClearHunters(std::string_view hunters) {
  DestroyTagged("ProjectileAlien");
  DestroyTagged(hunters);
  if (ObjectRef zarn = FindWithTag("Zarn")) Destroy(zarn);
}

WeaponControl* WeaponsOf(const ObjectRef& player) {
  return player ? player->GetComponentInChildren<WeaponControl>(true) : nullptr;
}
}  // namespace

// ---- what every handler shares ----

void DeathHandler::SetRespawnPosition(int i) {
  // Moves nobody by itself. Respawn reads respawnPos after its wait, so a change made during the
  // death sequence still counts.
  respawnPos = at(positions, i, "positions");
}

void DeathHandler::TeleportPlayer(int i) {
  ObjectRef point = at(positions, i, "positions");
  // An empty point or a missing player leaves everything as it was. The respawn point is not
  // touched either way.
  if (!point || !player) return;
  player->SetPosition(point->position());
  player->SetRotation(point->rotation());
}

void DeathHandler::SetPlayer(ObjectRef pl) {
  player = pl;
}

Player* DeathHandler::PlayerState() {
  // Keeps the player it finds in the field. Die calls this first, so the later steps that read
  // player directly, Controller among them, have it.
  if (!player) player = FindWithTag("Player");
  return player ? player->GetComponent<Player>() : nullptr;
}

FirstPersonController* DeathHandler::Controller() {
  // The scene's fpc wins; an fpc without the component falls through to the player object. There
  // is no look-up by tag here.
  if (fpc)
    if (auto* c = fpc->GetComponent<FirstPersonController>()) return c;
  return player ? player->GetComponent<FirstPersonController>() : nullptr;
}

void DeathHandler::TakeSceneObjects(Ref<Scene_Events>& se) {
  // Overwrites sm, se and player together, so the director reference matches the object it was
  // taken from. Without an "SME" object se becomes empty.
  sm = FindWithTag("SME");
  se = Ref<Scene_Events>(sm ? sm->GetComponent<Scene_Events>() : nullptr);
  player = FindWithTag("Player");
}

void DeathHandler::SetRotation(float x, float y, float z) {
  FirstPersonController* c = Controller();
  if (!c) return;
  // Writes the targets of the mouse look rather than the object's own rotation, since the look
  // step turns the body towards them.
  c->m_MouseLook.m_CharacterTargetRot = EulerDegrees({x, y, z});
  // The identity quaternion, w first: the camera's own tilt goes back to level.
  c->m_MouseLook.m_CameraTargetRot = Quat(1, 0, 0, 0);
}

void DeathHandler::ResetRotation() {
  SetRotation(0, 0, 0);
}

void DeathHandler::PlayMusic(float val, float sec, int i) {
  // Before the first death gm may still be unset, hence the look-up by tag.
  if (auto* music = gm ? gm->GetComponent<Music>() : FindWithTag<Music>("GM"))
    music->PlayMusic(val, sec, i);
}

Routine DeathHandler::ATCHeadbob(float sec, bool val) {
  co_await Wait(sec);
  // Looked up after the wait, so the block lands on the holder that carries the tag by then.
  ObjectRef holder = FindWithTag("CamHolder");
  if (!holder) co_return;
  if (auto* h = holder->GetComponent<Headbob>()) h->block = val;
  if (auto* h = holder->GetComponent<HeadbobSofia>()) h->block = val;
}

Routine DeathHandler::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

Routine DeathHandler::DelaySound(float sec, int i) {
  return SoundAfter(sec, i);
}

Routine DeathHandler::ATCPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(val);
}

Routine DeathHandler::DestroyRandomElements(float sec) {
  // What carries the tags when the wait ends is destroyed, including enemies that appeared during
  // it.
  co_await Wait(sec);
  ClearHunters("Alien");
}

void DeathHandler::Die() {
  Player* p = PlayerState();
  // Hits that land while the sequence runs change nothing.
  if (!p || !p->alive) return;
  // Counted before any hook runs, so CheckDeathCount sees 1 on the first death.
  ++dCount;
  StartRoutine(ATCHeadbob(0, true));
  StartRoutine(Fade(kFadeOutAt, true, kFadeOutTime));
  OnFadeScheduled();
  // The guard above reads this flag. It stays false until Respawn sets it at 8.2 s, so further
  // hits neither raise dCount nor start a second chain.
  p->alive = false;
  StartRoutine(Recover(kRecoverAt, 0));
  // Taken afresh at each death and before the hooks that rely on it. Respawn and the story code
  // read gm without looking it up again.
  gm = FindWithTag("GM");
  OnLookUps();
  ch = FindWithTag("CamHolder");
  if (auto* fps = gm ? gm->GetComponent<FPSPlayer>() : nullptr) fps->ATCPlayer(false);
  if (auto* holder = ch ? ch->GetComponent<Cam_Holder>() : nullptr)
    holder->PlayAnimation(kDeathAnimation);
  SetMenuActive(false);
  // Has to follow FPSPlayer::ATCPlayer(false), which locks the weapon of its own player. In the
  // other order the lock would still be on when SetRemoveWeapon runs.
  p->lockWeapon = false;
  if (family_.weapons)
    if (auto* w = WeaponsOf(player)) w->SetRemoveWeapon();
  StartRoutine(DelaySound(kBreathAt, kBreathSound));
  StartRoutine(DelaySound(0, family_.deathSound));
  OnDeathDone();
}

Routine DeathHandler::Recover(float sec, int i) {
  co_await Wait(sec);
  if (auto* holder = FindWithTag<Cam_Holder>("CamHolder")) holder->PlayAnimation(kRecoverAnimation);
  // Runs a second before the player is moved, so story changes are in place by the respawn.
  CheckDeathCount();
  // A death while crouched leaves the player standing.
  if (player) player->SetLocalScale({1, 1, 1});
  OnScaleReset();
  // Respawn begins its wait here, so OnScaleReset has run before it and OnRecovered below finishes
  // before the player moves.
  StartRoutine(Respawn(kRespawnAfterRecover, i));
  StartRoutine(DestroyRandomElements(kClearEnemiesAfterRecover));
  OnRecovered();
}

Routine DeathHandler::Respawn(float sec, int /*i*/) {
  co_await Wait(sec);
  // Without a respawn point the player comes back to life where the death happened.
  if (player && respawnPos) {
    player->SetPosition(respawnPos->position());
    player->SetRotation(respawnPos->rotation());
  }
  StartRoutine(ATCPlayer(kControlAfterRespawn, true));
  StartRoutine(ATCHeadbob(kControlAfterRespawn, false));
  StartRoutine(Fade(kFadeInAfterRespawn, false, kFadeInTime));
  Player* p = PlayerState();
  if (p) {
    p->alive = true;
    if (family_.weapons) p->lockWeapon = false;
  }
  if (FirstPersonController* c = Controller()) {
    // OnUpdate reads the Jump button only while this is set, and StopMovement(0, 0) may have
    // cleared it.
    c->jumpAtc = true;
    c->runAtc = true;
  }
  if (family_.weapons)
    if (auto* w = WeaponsOf(player)) w->SetRestoreWeapon();
  SetMenuActive(true);
  // Must come before CheckEvents: the stages put back there start their own music, which a later
  // stop would cut off.
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->StopMusic(0);
  if (family_.weapons)
    if (auto* inv = gm ? gm->GetComponent<Inventory>() : nullptr) inv->SetTempAmmo();
  // Comes after the move, and the call is virtual, so the island picks its own yaw. The laboratory
  // has the flag off and turns the player in its own hooks.
  if (family_.facingAtRespawn) ResetRotation();
  CheckEvents();
  OnRespawned();
}

// ---- the island ----

namespace {
// The island director's story objects the first death uses.
constexpr int kHotelDoor = 9;
constexpr int kDoorLight = 10;
constexpr int kAmbience = 12;
constexpr int kHotelScene = 13;
constexpr int kRadio = 33;
// An index into SoundEffects::sounds on "GM", not into the director's objects.
constexpr int kRadioClip = 38;
constexpr int kTowerOneStage = 40;
// An index into Inventory::items.
constexpr int kToolSlot = 2;

void SetActive(const std::vector<ObjectRef>& objects, int i, bool val) {
  if (ObjectRef o = menu::Entry(objects, i)) o->SetActive(val);
}

AudioSource* EmitterOf(const std::vector<ObjectRef>& objects, int i) {
  ObjectRef o = menu::Entry(objects, i);
  return o ? o->GetComponent<AudioSource>() : nullptr;
}

template <class T>
T* OnObject(const ObjectRef& o) {
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void Death_Event::Death_Events() {
  Die();
}

Routine Death_Event::RestorePlayer(float sec, int i) {
  return Recover(sec, i);
}

Routine Death_Event::SetPlayerPosition(float sec, int i) {
  return Respawn(sec, i);
}

void Death_Event::OnRecovered() {
  // Adds to the sweep for "Alien" that Recover has just started with the same delay; both are due
  // at 9.2 s.
  StartRoutine(DestroyStalkers(kClearEnemiesAfterRecover));
}

void Death_Event::SaveSceneManager() {
  TakeSceneObjects(se);
}

Scene_Events* Death_Event::Director() const {
  // The component on sm is preferred, and se serves when sm is unset or carries none.
  if (auto* d = OnObject<Scene_Events>(sm)) return d;
  return se.get();
}

void Death_Event::ResetRotation() {
  // Killed again before reaching the radio cabin: the view comes back
  // turned towards it.
  const Scene_Events* director = Director();
  // dCount already includes the current death. At point 0 the first death gives yaw 0 and the
  // second gives -65.
  const bool backToCabin = director && director->point == 0 && dCount >= 2;
  SetRotation(0, backToCabin ? -65.0f : 0.0f, 0);
}

void Death_Event::CheckDeathCount() {
  // The story step belongs to the first death alone; at dCount 2 or more nothing is replayed.
  if (dCount != 1) return;
  if (Scene_Events* director = Director()) FirstDeathStory(*director);
}

// Runs while the screen is black. Each object is checked on its own, so a missing one skips its
// own step and the rest of the story still goes on.
void Death_Event::FirstDeathStory(Scene_Events& director) {
  const std::vector<ObjectRef>& objects = director.objects;
  if (auto* light = OnObject<VolumetricLight>(menu::Entry(objects, kDoorLight)))
    light->SetEnabled(true);
  director.OpenDoors(kHotelDoor);
  director.ShowTargetMission(8, 0);
  if (auto* n = OnObject<Notifications>(gm)) n->SetNotification(0, 8, 6);
  SetActive(objects, kHotelScene, false);
  SetActive(objects, kAmbience, true);
  if (auto* p = PlayerState()) p->StopNoiseSound();
  if (auto* s = OnObject<Subtitles>(gm)) {
    s->SetSubtitle(6, 12, 6);
    s->SetSubtitle(36, 4, 7);
  }
  director.ATCObject(0, true);
  // Due at 7.2 + 1 = 8.2 s, after the ambience object has been switched on above.
  StartRoutine(DelaySoundAmbient(1));
  PlayerPrefs::SetInt("save1", 1);
  if (AudioSource* radio = EmitterOf(objects, kRadio)) {
    // Stopped before the clip is swapped, then started again. Without SoundEffects the radio
    // restarts with the clip it already had.
    radio->Stop();
    if (auto* fx = OnObject<SoundEffects>(gm)) radio->SetClip(menu::Entry(fx->sounds, kRadioClip));
    radio->Play();
  }
  for (int i : {30, 36}) SetActive(objects, i, true);
  for (int i : {31, 37}) SetActive(objects, i, false);
}

namespace {
bool BossFight(const Scene_Events& director, const ObjectRef&) {
  return director.zarn_boss;
}
bool SaucerBattle(const Scene_Events& director, const ObjectRef&) {
  return director.zarnsBattle;
}
bool BeforeTowerOne(const Scene_Events& director, const ObjectRef& gm) {
  // Without a GameManager tower 1 counts as off, and evs[5] alone decides. With evs[5] set and
  // tower 1 on, the stage is over and nothing is laid out.
  const auto* game = OnObject<GameManager>(gm);
  const bool towerOneOn = game && menu::Entry(game->atc_towers, 1);
  return menu::Entry(director.evs, 5) && !towerOneOn;
}
}  // namespace

// The order is the priority. With both zarn_boss and zarnsBattle set, the boss fight is put back
// and the saucer battle is left alone.
const Death_Event::Stage Death_Event::kStages[] = {
    {BossFight, &Death_Event::RestartBossFight},
    {SaucerBattle, &Death_Event::RestartSaucerBattle},
    {BeforeTowerOne, &Death_Event::LayOutTowerOneTool},
};

void Death_Event::CheckEvents() {
  Scene_Events* director = Director();
  if (!director) return;
  for (const Stage& stage : kStages) {
    if (!stage.applies(*director, gm)) continue;
    (this->*stage.putBack)(*director);
    return;
  }
}

void Death_Event::RestartBossFight(Scene_Events&) {
  // Counted from the respawn this time: 8.2 + 2 = 10.2 s, a second sweep after the one at 9.2.
  StartRoutine(DestroyStalkers(kClearEnemiesAfterRecover));
  if (ObjectRef boss = FindWithTag("Boss")) Destroy(boss);
  if (auto* spawner = OnObject<SpawnObj>(gm)) {
    spawner->Spawn(4, 4, 3);
    spawner->Spawn(3, 2, 3);
    spawner->Spawn(3, 3, 3);
  }
  PlayMusic(0.3f, 2.5f, 8);
}

void Death_Event::RestartSaucerBattle(Scene_Events& director) {
  // The sweep goes by tag, so it must run before Spawn or it could take the new arrivals too.
  DestroyTagged("SubBoss");
  director.Spawn(10, 7, 5);
  director.zarnbosess = 0;
  director.ShowTargetMission(5, 0);
  PlayMusic(0.3f, 6, 16);
}

void Death_Event::LayOutTowerOneTool(Scene_Events& director) {
  SetActive(director.objects, kTowerOneStage, true);
  // The slot is cleared as the stage object comes back on. An inventory of fewer than three slots
  // is left as it is.
  if (auto* inv = OnObject<Inventory>(gm))
    if (kToolSlot < static_cast<int>(inv->items.size())) inv->items[kToolSlot] = false;
  director.ShowTargetMission(2, 4);
  if (auto* n = OnObject<Notifications>(gm)) n->SetNotification(4, 3, 5);
}

Routine Death_Event::DestroyStalkers(float sec) {
  co_await Wait(sec);
  ClearHunters("Stalker");
}

Routine Death_Event::DelaySoundAmbient(float sec) {
  co_await Wait(sec);
  Scene_Events* director = Director();
  if (AudioSource* a = director ? EmitterOf(director->objects, kAmbience) : nullptr) a->Play();
}

}  // namespace zarn
