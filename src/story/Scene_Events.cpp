#include "story/Scene_Events.h"

#include <string>

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "effects/SetMaterial.h"
#include "enemies/SpawnObj.h"
#include "enemies/Stalker_Patrol_00.h"
#include "hud/MissionWaypoint.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "menus/Menu_Game.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Light.h"
#include "platform/render/VolumetricLight.h"
#include "player/Cam_Holder.h"
#include "player/Death_Event.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Headbob.h"
#include "player/Linterna.h"
#include "player/LookAt.h"
#include "player/Player.h"
#include "state/CreditRoll.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"
#include "state/SceneManagerGame.h"
#include "story/Doors.h"
#include "weapons/WeaponControl.h"

namespace zarn {

ZARN_REGISTER(Scene_Events);

namespace {

// GameManager.objects entries the island switches.
constexpr int kFlashlight = 2;
constexpr int kIslandRig = 6;

// Spawned copies the story finds again by name or slot.
struct KeptCopy {
  int templateId;
  const char* name;
  std::vector<ObjectRef> Scene_Events::*list;
  int slot;
};
const KeptCopy kKeptCopies[] = {
    {1, "Alien00", &Scene_Events::objects, 2},
    {3, "Aliens01", &Scene_Events::tempObjs, 1},
    {4, "Aliens02", &Scene_Events::tempObjs, 2},
};

// The saucer battle, by battle saucers destroyed before this one.
constexpr int kBattleSaucer = 10;
struct BattleKill {
  int notification;  // shown after 4 s for 9 s
  int target;        // mission target after 5 s
  int nextPoint;     // the next battle saucer's spawn point, after 5 s; -1: the battle is won
};
constexpr BattleKill kBattleKills[] = {
    {19, 1, 8},
    {19, 12, 9},
    {13, 0, -1},
};

constexpr float kCreditsStart = 10;

// An entry of one of the director's scene lists; none there is a scene fault.
SceneObject& Entry(const std::vector<ObjectRef>& list, int i, const char* name) {
  SceneObject* o = at(list, i, name).get();
  if (!o)
    throw GameFault(std::string("Scene_Events.") + name + "[" + std::to_string(i) + "] is missing");
  return *o;
}

template <class T>
T& Carrying(const std::vector<ObjectRef>& list, int i, const char* name) {
  T* c = Entry(list, i, name).GetComponent<T>();
  if (!c)
    throw GameFault(std::string("Scene_Events.") + name + "[" + std::to_string(i) +
                    "] carries no " + TypeOf<T>().name);
  return *c;
}

}  // namespace

// ---- lookups ----

template <class T>
T* Scene_Events::OnGM() const {
  return gm ? gm->GetComponent<T>() : FindWithTag<T>("GM");
}

FirstPersonController& Scene_Events::Mover() const {
  auto* fpc = player->GetComponent<FirstPersonController>();
  if (!fpc) throw GameFault("Scene_Events: the player carries no FirstPersonController");
  return *fpc;
}

SceneObject& Scene_Events::Object(int i) const {
  return Entry(objects, i, "objects");
}

template <class T>
T& Scene_Events::Carried(int i) const {
  return Carrying<T>(objects, i, "objects");
}

// ---- creation and the frame ----

void Scene_Events::OnStart() {
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
  StartRoutine(SetTarget(3));
  if (PlayerManager* pm = PlayerManager::instance.get()) player = pm->player;
}

void Scene_Events::OnUpdate() {
  if (!at(alien_event, 0, "alien_event") || at(alien_event, 1, "alien_event")) return;
  if (atc_cancel && Input::GetButtonDown("B")) EndAlienEvent();
}

// ---- simple operations ----

void Scene_Events::EventCount() {
  ++evCount;
}

void Scene_Events::SetEvent(int id) {
  at(evs, id, "evs") = true;
}

void Scene_Events::Alien_Events(int i, bool val) {
  at(alien_event, i, "alien_event") = val;
}

void Scene_Events::SetEndWalk(bool val) {
  endWalk = val;
}

void Scene_Events::SetMainDoor(bool val) {
  mainDoor = val;
}

void Scene_Events::SetLightPlayer(ObjectRef lp) {
  lightPlayer = lp;
}

void Scene_Events::ATCObject(int id, bool val) {
  Object(id).SetActive(val);
}

void Scene_Events::DestroyObject(int id) {
  Destroy(at(objects, id, "objects"));
}

void Scene_Events::SetLights(int id, bool val) {
  Entry(lights_hotel, id, "lights_hotel").SetActive(val);
}

void Scene_Events::SetRPS(int id, bool val) {
  Entry(rp_hotel, id, "rp_hotel").SetActive(val);
}

void Scene_Events::SetLamps(int id, int id2) {
  Carrying<SetMaterial>(lamps_hotel, id, "lamps_hotel").SetLamps(id2);
}

void Scene_Events::ATCLights(bool val) {
  for (std::size_t i = 0; i < lights_hotel.size(); ++i) SetLights(static_cast<int>(i), val);
}

void Scene_Events::ATCLamps(int i) {
  for (std::size_t id = 0; id < lamps_hotel.size(); ++id) SetLamps(static_cast<int>(id), i);
}

void Scene_Events::ATCRP(bool val) {
  for (std::size_t i = 0; i < rp_hotel.size(); ++i) SetRPS(static_cast<int>(i), val);
}

void Scene_Events::DisableRoofs(bool val) {
  // The boss fight destroys the first two: the others still switch.
  for (ObjectRef roof : roofs)
    if (roof) roof->SetActive(val);
}

void Scene_Events::ATClp(bool val) {
  GameManager* game = OnGM<GameManager>();
  ObjectRef flashlight = game ? at(game->objects, kFlashlight, "GameManager.objects") : ObjectRef{};
  if (auto* light = flashlight ? flashlight->GetComponent<Light>() : nullptr)
    light->SetEnabled(val);
}

void Scene_Events::DisableLightp(bool val) {
  GameManager* game = OnGM<GameManager>();
  ObjectRef flashlight = game ? at(game->objects, kFlashlight, "GameManager.objects") : ObjectRef{};
  if (auto* torch = flashlight ? flashlight->GetComponent<Linterna>() : nullptr)
    torch->disable = val;
}

void Scene_Events::Spawn(int i, int d, float sec) {
  StartRoutine(InvokeTemplate(i, d, sec));
}

void Scene_Events::ShowTargetMission(float sec, int val) {
  NewTargetMission(sec, val);
}

void Scene_Events::SetTargetMission(float sec, int i) {
  NewTargetMission(sec, i);
}

void Scene_Events::SetRespawnPosition(int i) {
  respawnPos = at(positionsRes, i, "positionsRes");
}

void Scene_Events::SetPlayerPosition() {
  player->SetPosition(respawnPos->position());
  player->SetRotation(respawnPos->rotation());
}

void Scene_Events::OpenDoors(int i) {
  Carried<Doors>(i).OpenDoorQuickly();
}

// Counts every call; the third of a cycle acts and starts the next cycle.
void Scene_Events::AliensCount() {
  const int before = aliensCount++;
  if (before != 2) return;
  Object(11).SetActive(false);
  aliensCount = 0;
}

// Counts every death; the third of a cycle lets the respawn zone spawn again.
void Scene_Events::AliensDeadCount() {
  const int before = aliensDead++;
  if (before != 2) return;
  StopMusic(5);
  noSpawnZarn = false;
  aliensDead = 0;
}

void Scene_Events::StalkersDeadEvent() {
  StopMusic(5);
  noSpawnZarn = false;
}

// ---- the story sequences ----

// The hotel alien event: the player's view moves to the alien room; from
// 6 s on "B" ends it (the frame update).
void Scene_Events::AlienEvent00() {
  Object(3).SetActive(true);
  player->SetActive(false);
  StartRoutine(ATCCancel(6, true));
  PlaySound(19);
}

// Once: the player is back, the alien goes, the laser sweeps the room at
// 3 s and the doors open again at 19 s.
void Scene_Events::EndAlienEvent() {
  at(alien_event, 1, "alien_event") = true;
  player->SetActive(true);
  Destroy(at(objects, 2, "objects"));
  StartRoutine(LaserEvent(3, true));
  Object(3).SetActive(false);
  DisableLightp(false);
}

// The first saucer: the view locks on it at 5 s; the player stands frozen
// until 11 s, when movement, the view, the pause menu and the skills come
// back. Control itself is not handed back here.
void Scene_Events::FirstZarn() {
  if (firstZarn) return;
  firstZarn = true;
  if (auto* spawner = OnGM<SpawnObj>()) spawner->SpawnZarnOnPlayer(0, 3);
  StartRoutine(SetTargetLookAT(5));
  Carried<Doors>(9).CloseDoorsQuicly();
  Mover().StopMovement(0, 0);
  StartRoutine(ATCPlayerMove(11, 2, 7));
  StartRoutine(ATCPlayer(0, false));
  StartRoutine(ATCMenu(0, false));
  StartRoutine(ATCMenu(11, true));
  StartRoutine(StopLookAT(11));
  StartRoutine(DelaySkills(11, true));
  if (auto* death = OnGM<Death_Event>()) death->SetRespawnPosition(0);
}

// The second and third saucers freeze the player; their abductions hand
// over later (EventsAfterAbduction00/01).
void Scene_Events::SecondZarn() {
  if (secondZarn) return;
  secondZarn = true;
  if (auto* spawner = OnGM<SpawnObj>()) spawner->SpawnZarnOnPlayer(1, 5);
  Mover().StopMovement(0, 0);
}

void Scene_Events::ThirdZarn() {
  if (thirdZarn) return;
  thirdZarn = true;
  if (auto* spawner = OnGM<SpawnObj>()) spawner->SpawnZarnOnPlayer(5, 1);
  Mover().StopMovement(0, 0);
}

// The antenna comes alive. Its trigger sets `antena_ev` before calling, so
// the flag is the trigger's guard, not this operation's.
void Scene_Events::EventoAntena() {
  antena_ev = true;
  PlaySound(30);
  Destroy(at(objects, 18, "objects"));
  Object(19).SetActive(true);
  Carried<AudioSource>(19).Play();
  Object(21).SetActive(true);
  noSpawnZarn = true;
  ShowTargetMission(5, 5);
  PlayMusic(0.5f, 5, 12);
}

// One battle saucer down: the next comes 5 s later at the next point, and
// the third one down wins the battle. Every call counts.
void Scene_Events::ZarnBosses() {
  const int n = zarnbosess++;
  if (n >= static_cast<int>(std::size(kBattleKills))) return;
  const BattleKill& kill = kBattleKills[n];
  const bool won = kill.nextPoint < 0;
  if (won) {
    zarnsDestroyed = true;
    zarnsBattle = false;
  }
  Notification(kill.notification, 4, 9);
  StartRoutine(DelayNewTargetMission(5, kill.target));
  if (!won) {
    StartRoutine(InvokeTemplate(kBattleSaucer, kill.nextPoint, 5));
    return;
  }
  LockWeapon(true);
  if (auto* weapons = player->GetComponent<WeaponControl>()) weapons->SetRemoveWeapon();
}

void Scene_Events::BossDeadEvent() {
  Door_17(true);
  zarn_boss = false;
  bossZarn = true;
  StopMusic(0.5f);
  for (ObjectRef stalker : FindAllWithTag("Stalker"))
    if (auto* s = stalker->GetComponent<Stalker_Patrol_00>()) s->TakeDamage(500);
}

// The boss area's door works its own animator and emitter; its `isOpen`
// only ever turns true here.
void Scene_Events::Door_17(bool op) {
  auto& door = Carried<Doors>(24);
  auto& anim = Carried<Animator>(24);
  if (op) {
    door.isOpen = true;
    anim.SetBool("isOpen", true);
    Carried<AudioSource>(24).PlayOneShot(at(door.sounds, 0, "Doors.sounds"));
  } else {
    anim.SetBool("isOpen", false);
    anim.SetBool("isClosing", true);
  }
}

// The scene as the hotel prologue leaves it: the front door open, the hotel
// dark, the island's ambience at 1 s, objective 0 and its notification at
// 8 s, the thoughts at 4 s and 12 s.
void Scene_Events::SkipPrologue() {
  OpenDoors(9);
  ATCLights(false);
  ATCLamps(1);
  ATCRP(false);
  evCount = 10;
  Object(13).SetActive(false);
  Object(12).SetActive(true);
  Carried<AudioSource>(34).Stop();
  Carried<AudioSource>(35).Stop();
  StartRoutine(DelaySoundAmbient(1));
  if (auto* p = player->GetComponent<Player>()) p->StopNoiseSound();
  Carried<VolumetricLight>(10).SetEnabled(true);
  ShowTargetMission(8, 0);
  Notification(0, 8, 6);
  Mover().jumpAtc = true;
  Mover().runAtc = true;
  auto& radio = Carried<AudioSource>(33);
  radio.Stop();
  if (auto* effects = OnGM<SoundEffects>())
    radio.SetClip(at(effects->sounds, 38, "SoundEffects.sounds"));
  radio.Play();
  Subtitle(6, 12, 6);
  Subtitle(36, 4, 7);
  if (auto* death = OnGM<Death_Event>()) {
    death->dCount = 1;
    death->SetRespawnPosition(0);
  }
}

// Back from the abduction's cut scene on the island rig: the screen clears
// at 6 s with the pause menu, the weapons come at 6 s, control at 9 s and
// objective 0 at 10 s.
void Scene_Events::EventsAfterAbduction00() {
  GameManager* game = OnGM<GameManager>();
  StartRoutine(DelayMenu(6, true));
  StopMusic(1);
  StartRoutine(ATCPlayer(9, true));
  if (game)
    for (int i : {6, 7, 8}) at(game->objects, i, "GameManager.objects")->SetActive(true);
  Object(17).SetActive(true);
  StartRoutine(Fade(6, false, 1));
  if (auto* death = OnGM<Death_Event>()) death->TeleportPlayer(3);
  HudElements(5, true);
  if (game) {
    SceneObject& rig = *at(game->objects, kIslandRig, "GameManager.objects");
    if (auto* mover = rig.GetComponent<CharacterController>()) mover->SetEnabled(true);
    if (auto* p = rig.GetComponent<Player>()) p->lockWeapon = false;
  }
  Mover().StopMovement(2, 7.2f);
  StartRoutine(RestoreWeapons(6));
  NewTargetMission(10, 0);
  Notification(2, 10, 7);
  Object(23).SetActive(true);
  StartRoutine(DelaySoundAmbient(3));
  StartRoutine(DelaySound(3, 35));
  Mover().jumpAtc = true;
  Mover().BackToWalk();
}

// Put down by the abduction: walking only, the screen clearing at 5 s, the
// weapon put away at 5 s, normal speeds at 6 s, the pause menu at 8.5 s.
void Scene_Events::EventsAfterAbduction01() {
  StartRoutine(DelayMenu(8.5f, true));
  StartRoutine(Fade(5, false, 1));
  if (auto* mover = player->GetComponent<CharacterController>()) mover->SetEnabled(true);
  Mover().jumpAtc = false;
  Mover().runAtc = false;
  Mover().BackToWalk();
  if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* death = OnGM<Death_Event>()) death->SetRotation(0, 90, 0);
  StartRoutine(DelayMovement(6));
  StartRoutine(DelayLockWeapon(5, true));
}

// The screen clears at 2.5 s, the player is back at 2 s and in control at 4 s.
void Scene_Events::BackFromCutScene() {
  StartRoutine(Fade(2.5f, false, 0.5f));
  StartRoutine(DisablePlayer(2, true));
  StartRoutine(ATCPlayer(4, true));
}

void Scene_Events::EndCinematic00() {
  BackFromCutScene();
  HudElements(4, true);
}

// After the stalker's landing: objective 5 at 5 s and the stalker itself.
void Scene_Events::EndCinematic01() {
  BackFromCutScene();
  StartRoutine(DelayNewTargetMission(5, 5));
  SetMenuActive(true);
  HudElements(0.5f, true);
  LockWeapon(false);
  StartRoutine(RestoreWeapon(3.5f));
  if (auto* spawner = OnGM<SpawnObj>()) spawner->Stalker(3, 0);
  PlayMusic(0.5f, 6, 12);
}

// After the saucers' flight the battle begins: the first battle saucer at
// spawn point 7 at 5 s.
void Scene_Events::EndCinematic02() {
  BackFromCutScene();
  StartRoutine(DelayNewTargetMission(5, 0));
  SetMenuActive(true);
  LockWeapon(false);
  StartRoutine(RestoreWeapon(2.5f));
  HudElements(0.5f, true);
  Notification(18, 5, 7);
  zarnsBattle = true;
  StartRoutine(InvokeTemplate(kBattleSaucer, 7, 5));
  noSpawnZarn = true;
  PlayMusic(0.4f, 6, 16);
}

// Panels at 10-15, 16-21 and 22-27 s, the restart at 30 s.
void Scene_Events::ShowCredits() {
  StartRoutine(DisplayCredit(kCreditsStart, 0));
}

// ---- steps the sequences share ----

void Scene_Events::PlaySound(int i) {
  PlaySoundOnGM(i);
}

void Scene_Events::PlayMusic(float val, float sec, int i) {
  if (auto* music = OnGM<Music>()) music->PlayMusic(val, sec, i);
}

void Scene_Events::StopMusic(float sec) {
  if (auto* music = OnGM<Music>()) music->StopMusic(sec);
}

void Scene_Events::NewTargetMission(float sec, int i) {
  if (auto* waypoint = FindWithTag<MissionWaypoint>("MainCamera")) waypoint->SetTarget(sec, i);
}

void Scene_Events::Notification(int text, float sec, float time) {
  if (auto* n = OnGM<Notifications>()) n->SetNotification(text, sec, time);
}

void Scene_Events::Subtitle(int text, float sec, float time) {
  if (auto* s = OnGM<Subtitles>()) s->SetSubtitle(text, sec, time);
}

void Scene_Events::HudElements(float sec, bool val) {
  if (auto* ui = OnGM<UI>()) ui->UIElementsATC(sec, val);
}

void Scene_Events::SetMenuActive(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}

void Scene_Events::LockWeapon(bool val) {
  if (auto* p = player->GetComponent<Player>()) p->lockWeapon = val;
}

void Scene_Events::CheckTemplates(int template_id) {
  for (const KeptCopy& k : kKeptCopies) {
    if (k.templateId != template_id) continue;
    go->SetName(k.name);
    at(this->*k.list, k.slot, "kept copies") = go;
  }
}

// ---- one-step routines ----

Routine Scene_Events::InvokeTemplate(int template_id, int pos, float sec) {
  co_await Wait(sec);
  SceneObject& point = *at(positions, pos, "positions");
  go = Instantiate(at(templates, template_id, "templates"), point.position(), point.rotation());
  CheckTemplates(template_id);
}

Routine Scene_Events::SetTarget(float sec) {
  co_await Wait(sec);
  if (auto* holder = FindWithTag<Cam_Holder>("CamHolder"))
    holder->SetTarget(at(objects, 7, "objects"));
}

Routine Scene_Events::LaserEvent(float sec, bool /*val*/) {
  co_await Wait(sec);
  Object(1).SetActive(true);
  Carried<Animator>(1).SetBool("laser", true);
  PlaySound(4);
  StartRoutine(DelayEndAlienEvent(16, true));
}

Routine Scene_Events::DelayEndAlienEvent(float sec, bool /*val*/) {
  co_await Wait(sec);
  at(alien_event, 2, "alien_event") = true;
  Destroy(Object(1).parent());
}

Routine Scene_Events::ATCPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* fps = OnGM<FPSPlayer>()) fps->ATCPlayer(val);
}

Routine Scene_Events::ATCPlayerMove(int sec, float i, float d) {
  co_await Wait(sec);
  Mover().StopMovement(i, d);
}

Routine Scene_Events::DelayMovement(float sec) {
  co_await Wait(sec);
  Mover().StopMovement(2, 7.2f);
}

Routine Scene_Events::DelaySkills(float sec, bool val) {
  co_await Wait(sec);
  Mover().jumpAtc = val;
  Mover().runAtc = val;
}

Routine Scene_Events::DisablePlayer(float sec, bool val) {
  co_await Wait(sec);
  player->SetActive(val);
}

Routine Scene_Events::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

Routine Scene_Events::ATCCancel(float sec, bool val) {
  co_await Wait(sec);
  atc_cancel = val;
}

Routine Scene_Events::ATCMenu(float sec, bool val) {
  co_await Wait(sec);
  SetMenuActive(val);
}

Routine Scene_Events::DelayMenu(float sec, bool val) {
  co_await Wait(sec);
  SetMenuActive(val);
}

Routine Scene_Events::RestoreWeapon(float sec) {
  co_await Wait(sec);
  if (auto* weapons = player->GetComponent<WeaponControl>()) weapons->SetRestoreWeapon();
}

Routine Scene_Events::RestoreWeapons(float sec) {
  co_await Wait(sec);
  GameManager* game = OnGM<GameManager>();
  if (!game) co_return;
  SceneObject& rig = *at(game->objects, kIslandRig, "GameManager.objects");
  if (auto* weapons = rig.GetComponent<WeaponControl>()) weapons->SetRestoreWeapon();
}

Routine Scene_Events::DelayLockWeapon(float sec, bool val) {
  co_await Wait(sec);
  LockWeapon(val);
  if (auto* weapons = player->GetComponent<WeaponControl>()) weapons->SetRemoveWeapon();
}

Routine Scene_Events::DelaySound(float sec, int i) {
  return SoundAfter(sec, i);
}

Routine Scene_Events::DelaySoundAmbient(float sec) {
  co_await Wait(sec);
  Carried<AudioSource>(12).Play();
}

Routine Scene_Events::DelayNewTargetMission(float sec, int i) {
  co_await Wait(sec);
  NewTargetMission(0, i);
}

Routine Scene_Events::SetTargetLookAT(float sec) {
  co_await Wait(sec);
  ObjectRef cam = FindWithTag("MainCamera");
  ObjectRef saucer = FindWithTag("Zarn");
  if (!saucer) co_return;
  FirstPersonController& fpc = Mover();
  fpc.rotCamera = false;
  fpc.SetEnabled(false);
  fpc.RotateViewCamera(saucer);
  if (auto* look = cam ? cam->GetComponent<LookAt>() : nullptr) {
    look->target = saucer;
    look->block = false;
  }
}

Routine Scene_Events::StopLookAT(float sec) {
  co_await Wait(sec);
  FirstPersonController& fpc = Mover();
  fpc.SetEnabled(true);
  if (auto* look = FindWithTag<LookAt>("MainCamera")) {
    look->target = ObjectRef{};
    look->block = true;
  }
  fpc.rotCamera = true;
  fpc.StopMovement(2, 7.2f);
}

Routine Scene_Events::ATCHeadbob(float sec, bool val) {
  co_await Wait(sec);
  if (auto* bob = FindWithTag<Headbob>("CamHolder")) bob->block = val;
}

Routine Scene_Events::WakeUpAnim(float sec) {
  co_await Wait(sec);
  if (auto* anim = FindWithTag<Animator>("CamHolder")) anim->SetBool("wakeup", true);
}

Routine Scene_Events::DisplayCredit(float sec, int val) {
  return DisplayCreditOn(
      *this, [this] { return OnGM<GameManager>(); }, sec, val);
}

Routine Scene_Events::DisableCredit(float sec, int val) {
  return DisableCreditAfter([this] { return OnGM<GameManager>(); }, sec, val);
}

Routine Scene_Events::RestartGame(float sec) {
  return RestartGameAfter([this] { return OnGM<SceneManagerGame>(); }, sec);
}

}  // namespace zarn
