#pragma once
// A standing alien that keeps turning to face the player.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class Alien_Idle_Stalk : public AlienBehaviour {
 public:
  void OnUpdate() override { FaceTarget(); }

  static void describe(Describe<Alien_Idle_Stalk>& d) {
    d.field("player", &Alien_Idle_Stalk::player).op("FaceTarget", &Alien_Idle_Stalk::FaceTarget);
  }
};

}  // namespace zarn
