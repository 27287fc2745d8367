#pragma once
// A flickering light.
#include "effects/LightFlicker.h"

namespace zarn {

class Luz_Parpadeantes : public LightFlicker {
 public:
  static void describe(Describe<Luz_Parpadeantes>& d) { d.base<LightFlicker>(); }
};

}  // namespace zarn
