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
  self.LookAt(AimPoint(*target));
  RaycastHit hit;
  if (!Physics::Raycast(self.position(), self.forward(), &hit, distanceMax, hitLayer)) return;
  tagH = hit.gameObject ? hit.gameObject->tag() : std::string();
  Debug::Log("Revisando");
  if (tagH != "Player") return;
  const auto* seen = hit.gameObject->GetComponent<Player>();
  if (!seen) return;
  alive = seen->alive;
  block = seen->hide;
  OnPlayerInSight();
  if (!alive || block) return;
  Debug::Log("Visto");
  FollowPlayer();
}

void SightSensor::PlaySoundEffect(int i) {
  PlaySoundOnGM(i);
}

}  // namespace zarn
