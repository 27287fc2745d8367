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
};

}  // namespace zarn
