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

 protected:
  // Only the mouse button, and only with rounds in the magazine.
  [[nodiscard]] bool FireInput() const override;
  [[nodiscard]] float DelayAfterShot() const override { return rof; }
  // A request only refreshes the count carried; the clip has no shells to load.
  [[nodiscard]] bool ReloadsShellByShell() const override { return false; }
};

}  // namespace zarn
