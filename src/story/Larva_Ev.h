#pragma once
// A creature that rises along its own up direction while `atc` is set.
#include "platform/core/Core.h"

namespace zarn {

class Larva_Ev : public Component {
 public:
  float speed = 0;   // units per second; set in the scene
  bool atc = false;  // moving

  void OnUpdate() override;

  static void describe(Describe<Larva_Ev>& d) {
    d.field("speed", &Larva_Ev::speed).field("atc", &Larva_Ev::atc);
  }
};

}  // namespace zarn
