#pragma once
// A second stalker shooter with the same rules as Stalker_Patrol_00; no
// tag addresses it.
#include "enemies/ShootingStalker.h"

namespace zarn {

class Stalker_Patrol_01 : public ShootingStalker {
 public:
  using AlienBehaviour::TakeDamage;

  static void describe(Describe<Stalker_Patrol_01>& d) {
    d.base<ShootingStalker>().field("id", &Stalker_Patrol_01::id);
  }
};

}  // namespace zarn
