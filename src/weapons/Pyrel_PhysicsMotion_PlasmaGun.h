#pragma once
// The plasma gun's projectile: a physics ball that damages what it touches
// by tag ("Stalker", "Boss"), with the damage of its Plasma_Attack.
#include "weapons/PhysicsMotion.h"
#include "weapons/Plasma_Attack.h"

namespace zarn {

class Pyrel_PhysicsMotion_PlasmaGun : public PhysicsMotion {
 public:
  Ref<Plasma_Attack> pa;  // holds the damage value (set in the scene)

  // Damage on every contact; the impact is shown unless the ball touched
  // the player, which it passes through as if nothing happened.
  void OnCollisionEnter(const Collision& collision) override;

  static void describe(Describe<Pyrel_PhysicsMotion_PlasmaGun>& d) {
    d.field("pa", &Pyrel_PhysicsMotion_PlasmaGun::pa).base<PhysicsMotion>();
  }
};

}  // namespace zarn
