#pragma once
// The hit-scan firearm of weapon slot 1: a shot is a ray from the view
// camera that damages the first enemy it hits; an empty magazine clicks.
#include "weapons/Firearm.h"

namespace zarn {

class WeaponScript : public Firearm {
 public:
  AssetRef<AudioClip> au_empty;  // dry click (set in the scene)

  void Shoot() override;

  static void describe(Describe<WeaponScript>& d) {
    d.base<Firearm>().field("au_empty", &WeaponScript::au_empty);
  }

 protected:
  // Fires on the mouse button or a full pull of the right trigger, empty
  // or not: the empty magazine answers with its click.
  [[nodiscard]] bool FireInput() const override;
  // A little longer after the round that empties the magazine.
  [[nodiscard]] float DelayAfterShot() const override;
  [[nodiscard]] bool ReloadsShellByShell() const override { return true; }
};

}  // namespace zarn
