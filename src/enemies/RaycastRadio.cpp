/*
 * Links sight of the player to the guard's chase. FollowPlayer marks the player as found and sends
 * the guard after them; SetOnTrigger clears that mark when the player leaves the view and starts
 * the delayed return to patrol. The isFound flag lets each sighting report once, while
 * spotSoundDelay limits the sounds separately.
 */
#include "enemies/RaycastRadio.h"

#include "audio/SoundEffects.h"
#include "enemies/AlienBehaviour.h"
#include "enemies/Alien_Vigilant.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(RaycastRadio);

namespace {
constexpr int kSpotSound = 56;
constexpr int kSpotSoundLater = 71;
constexpr float kSpotSoundCooldown = 15;
constexpr float kReachByDifficulty[] = {25, 40, 60};
}  // namespace

void RaycastRadio::OnCreate() {
  SightSensor::OnCreate();
  StartRoutine(SetDifficulty(0.2f));
}

void RaycastRadio::SetOnTrigger(bool val) {
  onTrigger = val;
  // Leaving the view without having been spotted needs no return to patrol, as no chase was
  // ordered.
  if (val || !isFound) return;
  isFound = false;
  AlienLog(AlienObject(), "the player left its view");
  StartRoutine(BackToPatrol(3));
}

void RaycastRadio::FollowPlayer() {
  if (isFound) return;
  isFound = true;
  if (auto* guard = Alien<Alien_Vigilant>()) guard->Follow(target);
  // The cooldown silences only the sounds: a new sighting 10 s after the first still sends the
  // guard, and one after 15 s is heard again.
  if (spotSoundDelay) return;
  spotSoundDelay = true;
  StartRoutine(DelaySoundSpot(kSpotSoundCooldown));
  PlaySoundEffect(kSpotSound);
  StartRoutine(DelaySound(2.7f, kSpotSoundLater));
}

Routine RaycastRadio::SetDifficulty(float sec) {
  co_await Wait(sec);
  const auto* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  if (game && game->difficulty >= 0 && game->difficulty < 3)
    distanceMax = kReachByDifficulty[game->difficulty];
}

// The guard gives up only if the player stayed out of view all along.
Routine RaycastRadio::BackToPatrol(float sec) {
  co_await Wait(sec);
  if (isFound || onTrigger) co_return;
  if (auto* guard = Alien<Alien_Vigilant>()) guard->StopChase();
}

Routine RaycastRadio::DelaySound(float sec, int i) {
  return SoundAfter(sec, i);
}

Routine RaycastRadio::DelaySoundSpot(float sec) {
  co_await Wait(sec);
  spotSoundDelay = false;
}

}  // namespace zarn
