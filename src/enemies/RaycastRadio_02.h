#pragma once
// The stalker's sight sensor (a child of its Alien_Stalker): a fixed reach
// from the scene, and it reports the player once in its lifetime.
#include "enemies/SightSensor.h"

namespace zarn {

class RaycastRadio_02 : public SightSensor {
 public:
  void FollowPlayer() override;

  static void describe(Describe<RaycastRadio_02>& d) { d.base<SightSensor>(); }
};

}  // namespace zarn
