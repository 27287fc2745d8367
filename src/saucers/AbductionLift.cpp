#include "saucers/AbductionLift.h"

#include <iterator>

#include "audio/Music.h"
#include "enemies/SpawnObj.h"
#include "menus/Menu_Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/Death_Event.h"
#include "state/FadeRoutine.h"
#include "state/PlayerManager.h"
#include "story/Scene_Events.h"

namespace zarn {

namespace {

constexpr int kAbductionSong = 10;
constexpr int kAmbient = 12;  // the director's island ambience
constexpr int kTeleportPoint = 7;
constexpr float kRemoved = 2;  // after the next story object appears

// What follows a story abduction, by its id: a spawner template at a spawn
// point of the "GM" spawner, and for one of them the hand-over to the
// director at respawn point 7 a second later.
struct NextStep {
  int spawnTemplate;
  int spawnPoint;
  float spawnDelay;
  bool teleport;
};
constexpr NextStep kNextSteps[] = {
    {2, 0, 0, false},    // 0: the ship
    {6, 5, 0.5f, true},  // 1: the helipad, and the player put down there
    {6, 5, 0.5f, false},
};
constexpr float kTeleport = 1;

}  // namespace

void AbductionLift::OnCreate() {
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
}

// The player's object itself rises; the mover is left out of it.
void AbductionLift::OnUpdate() {
  if (kidnaping && player) player->Translate(kUp * speed * Time::deltaTime(), Space::World);
}

bool AbductionLift::Arrives(const Collider& other) {
  if (abducted || !other.gameObject().CompareTag("Player")) return false;
  abducted = true;
  return true;
}

Routine AbductionLift::AbductPlayer(float sec) {
  co_await Wait(sec);
  kidnaping = true;
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = false;
  StartRoutine(DisableControllerPlayer(ControllerDelay(), false));
}

Routine AbductionLift::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

// The capsule takes over from the mover so that the saucer's volume still
// sees the player.
Routine AbductionLift::DisableControllerPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* mover = player->GetComponent<CharacterController>()) mover->SetEnabled(val);
  if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(!val);
  if (auto* music = OnGM<Music>()) music->PlayMusic(0.7f, 0, kAbductionSong);
}

Routine AbductionLift::DelaySoundAmbient(float sec) {
  co_await Wait(sec);
  auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr;
  if (!director) co_return;
  if (auto* ambient =
          at(director->objects, kAmbient, "Scene_Events.objects")->GetComponent<AudioSource>())
    ambient->Stop();
}

Routine AbductionLift::SpawnSpaceShip(float sec) {
  co_await Wait(sec);
  if (id >= 0 && id < static_cast<int>(std::size(kNextSteps))) {
    const NextStep& next = kNextSteps[id];
    if (auto* spawner = OnGM<SpawnObj>())
      spawner->Spawn(next.spawnTemplate, next.spawnPoint, next.spawnDelay);
    if (next.teleport) StartRoutine(TeleportPlayer(kTeleport));
  }
  StartRoutine(DestroyZarn(kRemoved));
}

Routine AbductionLift::TeleportPlayer(float sec) {
  co_await Wait(sec);
  if (auto* death = OnGM<Death_Event>()) death->TeleportPlayer(kTeleportPoint);
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr)
    director->EventsAfterAbduction01();
}

Routine AbductionLift::DestroyZarn(float sec) {
  co_await Wait(sec);
  Destroy(objectRef());
}

}  // namespace zarn
