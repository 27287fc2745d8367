/*
 * Turns toward the player and casts a ray on each update while onTrigger is set, then passes a
 * sighting on to FollowPlayer, which the derived sensor supplies. A sighting needs a hit tagged
 * "Player" whose Player component is alive and not hiding. Every failed test ends the update
 * early, so alive and block keep the values of the last time the ray met the player.
 */
#include "enemies/SightSensor.h"

#include "audio/SoundEffects.h"
#include "enemies/AlienBehaviour.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"
#include "state/PlayerManager.h"

namespace zarn {

void SightSensor::OnCreate() {
  if (PlayerManager::instance) target = PlayerManager::instance->player;
  gm = FindWithTag("GM");
}

void SightSensor::OnUpdate() {
  if (!onTrigger || !target) return;
  SceneObject& self = gameObject();
  // Must come before the raycast, which goes along forward().
  self.LookAt(AimPoint(*target));
  RaycastHit hit;
  if (!Physics::Raycast(self.position(), self.forward(), &hit, distanceMax, hitLayer)) return;
  tagH = hit.gameObject ? hit.gameObject->tag() : std::string();
  if (tagH != "Player") return;
  const auto* seen = hit.gameObject->GetComponent<Player>();
  if (!seen) return;
  alive = seen->alive;
  block = seen->hide;
  if (!alive || block) return;
  // Seen every frame the player stays in sight; said once per report.
  const bool reported = isFound;
  FollowPlayer();
  // FollowPlayer runs on every sighting; only the frame that flips isFound from false to true is
  // logged.
  if (!reported && isFound) AlienLog(AlienObject(), "saw the player");
}

const SceneObject& SightSensor::AlienObject() const {
  const SceneObject* parent = gameObject().parentObject();
  return parent ? *parent : gameObject();
}

void SightSensor::PlaySoundEffect(int i) {
  PlaySoundOnGM(i);
}

}  // namespace zarn
