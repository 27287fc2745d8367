#pragma once
// A flickering light.
#include "effects/LightFlicker.h"

namespace zarn {

class FlashingLight : public LightFlicker {
 public:
  static void describe(Describe<FlashingLight>& d) { d.base<LightFlicker>(); }
};

}  // namespace zarn
