/*
 * Applies damage by tag before the player test, then hands the contact to ShowImpact unless the
 * player was hit.
 */
#include "weapons/Pyrel_PhysicsMotion_PlasmaGun.h"

#include "weapons/EnemyDamage.h"

namespace zarn {

ZARN_REGISTER(Pyrel_PhysicsMotion_PlasmaGun);

void Pyrel_PhysicsMotion_PlasmaGun::OnCollisionEnter(const Collision& collision) {
  SceneObject* hit = collision.gameObject.get();
  if (pa) DamageByTag(hit, pa->dmg, {kStalkerTag, kBossTag});
  if (hit && hit->CompareTag("Player")) return;
  ShowImpact(collision);
}

}  // namespace zarn
