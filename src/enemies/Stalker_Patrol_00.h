#pragma once
// The stalker shooter (tag "Stalker"): chases from the start, fires within
// 10 units, and is damaged by the player's weapons and by story events.
#include "enemies/ShootingStalker.h"

namespace zarn {

class Stalker_Patrol_00 : public ShootingStalker {
 public:
  // Weapons, missiles, plasma balls and scripts that hit "Stalker" call it.
  using AlienBehaviour::TakeDamage;

  static void describe(Describe<Stalker_Patrol_00>& d) {
    d.base<ShootingStalker>().field("id", &Stalker_Patrol_00::id);
  }
};

}  // namespace zarn
