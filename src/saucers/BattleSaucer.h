#pragma once
// What both battle saucers share (Zarn_Patrol_00, Zarn_Patrol_02): they
// hover and fire every 5 s while the player is within 100 units, take hits
// by the enemies' damage rule, and when destroyed slide away and are
// removed 3 s later. Not placed in scenes by itself.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class BattleSaucer : public AlienBehaviour {
 public:
  float speed = 100;  // withdrawal speed
  // set by the code
  bool withdrawal = false;  // destroyed: sliding away

  // Ends the firing cycle: shooting cleared.
  Routine BackToIdle(float sec);
  // Removes the saucer 3 s after it starts, whatever sec is.
  Routine DestroyZarn(float sec);

  void OnUpdate() override;

  static void describe(Describe<BattleSaucer>& d) {
    d.base<AlienBehaviour>()
        .field("speed", &BattleSaucer::speed)
        .field("withdrawal", &BattleSaucer::withdrawal)
        .op("BackToIdle", &BattleSaucer::BackToIdle)
        .op("DestroyZarn", &BattleSaucer::DestroyZarn);
  }

 protected:
  // After the damage rule: at zero hit points, the first time, the saucer
  // stops and withdraws. True only on that first time, when the kind
  // reports its death.
  [[nodiscard]] bool Withdraws();
};

}  // namespace zarn
