#pragma once
// What both flickering lights share (FlashingLight, Luz_Parpadeantes): the
// light on the object toggles after a random time between the shortest and
// the longest, for as long as the object exists. Not placed in scenes by
// itself.
#include "platform/core/Core.h"
#include "platform/render/Light.h"

namespace zarn {

class LightFlicker : public Component {
 public:
  float tiempoMinimo = 0;  // shortest time between toggles, seconds (set in the scene)
  float tiempoMaximo = 0;  // longest time between toggles, seconds (set in the scene)
  // set by the code
  Ref<Light> luz;  // the light on the same object

  void OnStart() override;

  static void describe(Describe<LightFlicker>& d) {
    d.field("tiempoMinimo", &LightFlicker::tiempoMinimo)
        .field("tiempoMaximo", &LightFlicker::tiempoMaximo)
        .field("luz", &LightFlicker::luz);
  }

 private:
  // Never ends: it goes with the object.
  Routine Flicker();
};

}  // namespace zarn
