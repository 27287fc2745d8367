#pragma once
// The boss: a battle saucer (tag "Boss") whose destruction calls the
// island director's BossDeadEvent.
#include "saucers/BattleSaucer.h"

namespace zarn {

class Zarn_Patrol_00 : public BattleSaucer {
 public:
  // Missiles and plasma balls that hit "Boss" call it.
  using AlienBehaviour::TakeDamage;

  // Flags cleared, withdrawal, and Scene_Events.BossDeadEvent() on "SME".
  void CheckHP(int dmg) override;

  static void describe(Describe<Zarn_Patrol_00>& d) { d.base<BattleSaucer>(); }
};

}  // namespace zarn
