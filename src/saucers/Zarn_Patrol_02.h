#pragma once
// A battle saucer of the saucer battle (tag "SubBoss") whose destruction
// calls the island director's ZarnBosses.
#include "saucers/BattleSaucer.h"

namespace zarn {

class Zarn_Patrol_02 : public BattleSaucer {
 public:
  // Missiles that hit "SubBoss" call it.
  using AlienBehaviour::TakeDamage;

  // Flags cleared, withdrawal, and Scene_Events.ZarnBosses() on "SME".
  void CheckHP(int dmg) override;

  static void describe(Describe<Zarn_Patrol_02>& d) { d.base<BattleSaucer>(); }
};

}  // namespace zarn
