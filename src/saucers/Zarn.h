#pragma once
// The spinning saucer: turns every frame and fires a single volley when
// the player first comes within 35 units.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class Zarn : public AlienBehaviour {
 public:
  float xAngle = 0;  // degrees per frame about the local x axis
  float yAngle = 0;  // about the local y axis
  float zAngle = 0;  // about the local z axis
  // set by the code
  bool shoot = false;  // the volley has been fired

  void OnUpdate() override;

  static void describe(Describe<Zarn>& d) {
    d.field("pos_pp", &Zarn::pos_pp)
        .field("xAngle", &Zarn::xAngle)
        .field("yAngle", &Zarn::yAngle)
        .field("zAngle", &Zarn::zAngle)
        .field("templates", &Zarn::templates)
        .field("player", &Zarn::player)
        .field("shoot", &Zarn::shoot)
        .op("Shoot", &Zarn::Shoot);
  }
};

}  // namespace zarn
