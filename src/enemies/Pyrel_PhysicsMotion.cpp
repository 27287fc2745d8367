#include "enemies/Pyrel_PhysicsMotion.h"

#include "platform/render/ParticleSystem.h"
#include "player/Death_Event.h"

namespace zarn {

ZARN_REGISTER(Pyrel_PhysicsMotion);

void Pyrel_PhysicsMotion::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  ShowImpact(collision);
  KillPlayer();
}

void Pyrel_PhysicsMotion::ShowImpact(const Collision& collision) {
  isCollided = true;
  const ContactPoint contact =
      collision.contacts.empty() ? ContactPoint{gameObject().position()} : collision.contacts[0];
  if (EffectOnCollision) {
    const Quat facing = LookAtNormal && glm::length(contact.normal) > 1e-6f
                            ? LookRotation(contact.normal)
                            : gameObject().rotation();
    ObjectRef effect = Instantiate(EffectOnCollision, contact.point, facing);
    if (effect && !CollisionEffectInWorldSpace && collision.gameObject)
      effect->SetParent(collision.gameObject->parent());
  }
  for (ObjectRef o : DeactivateObjectsAfterCollision)
    if (o) o->SetActive(false);
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->Stop();
}

void Pyrel_PhysicsMotion::KillPlayer() {
  if (used) return;
  used = true;
  if (auto* death = FindWithTag<Death_Event>("GM")) death->Death_Events();
}

}  // namespace zarn
