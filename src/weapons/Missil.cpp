/*
 * OnEnable does its set-up once and starts the lifetime timer, each physics step resets the
 * velocity, and whichever comes first, contact or timer, destroys the object.
 */
#include "weapons/Missil.h"

#include "platform/physics/PhysicsTypes.h"
#include "weapons/EnemyDamage.h"

namespace zarn {

ZARN_REGISTER(Missil);

namespace {
constexpr double kLifetime = 5;
}  // namespace

void Missil::OnEnable() {
  if (started_) return;
  started_ = true;
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
  StartRoutine(AutoDestroyObject());
}

void Missil::OnFixedUpdate() {
  // Writing the velocity outright overrides what the last step did to it and follows any change in
  // rotation.
  if (rb) rb->velocity = gameObject().forward() * rocketFlySpeed;
}

void Missil::OnCollisionEnter(const Collision& collision) {
  if (exploded_) return;
  exploded_ = true;
  if (explosion) {
    ObjectRef e = Instantiate(explosion, gameObject().position(), gameObject().rotation());
    if (e) e->SetName("Explosion");
  }
  DamageByTag(collision.gameObject.get(), dmg, {kStalkerTag, kBossTag, kSubBossTag, kAlienTag});
  Destroy(objectRef());
}

Routine Missil::AutoDestroyObject() {
  co_await Wait(kLifetime);
  Destroy(objectRef());
}

}  // namespace zarn
