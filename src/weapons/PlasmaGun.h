#pragma once
// The plasma gun: a shot creates a plasma projectile at the muzzle, which
// does the damage on contact; an empty magazine does nothing.
#include "weapons/Firearm.h"

namespace zarn {

class PlasmaGun : public Firearm {
 public:
  ObjectRef pp;        // the projectile template (set in the scene)
  ObjectRef pp_point;  // the muzzle: position and rotation of new projectiles (set in the scene)

  void Shoot() override;

  static void describe(Describe<PlasmaGun>& d) {
    d.base<Firearm>().field("pp", &PlasmaGun::pp).field("pp_point", &PlasmaGun::pp_point);
  }
};

}  // namespace zarn
