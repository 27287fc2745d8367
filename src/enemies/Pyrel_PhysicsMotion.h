#pragma once
// The aliens' and saucers' projectile: flies by its motion settings and
// kills the player on contact, once; it ignores everything else.
#include "weapons/PhysicsMotion.h"

namespace zarn {

class Pyrel_PhysicsMotion : public PhysicsMotion {
 public:
  // set by the code
  bool used = false;  // the player has already been killed by this projectile

  // Only the player counts: anything else is left to physics, unmarked.
  void OnCollisionEnter(const Collision& collision) override;

  // The island death handler (Death_Event on "GM"), unless `used`.
  void KillPlayer();

  static void describe(Describe<Pyrel_PhysicsMotion>& d) {
    d.base<PhysicsMotion>()
        .field("used", &Pyrel_PhysicsMotion::used)
        .op("KillPlayer", &Pyrel_PhysicsMotion::KillPlayer);
  }
};

}  // namespace zarn
