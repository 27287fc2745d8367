#include "effects/LightFlicker.h"

#include "effects/RandomRange.h"

namespace zarn {

void LightFlicker::OnStart() {
  luz = Ref<Light>(GetComponent<Light>());
  StartRoutine(Flicker());
}

Routine LightFlicker::Flicker() {
  for (;;) {
    co_await Wait(RandomRange(tiempoMinimo, tiempoMaximo));
    // A light switched on or off by the story meanwhile simply flickers on
    // from the state it was left in.
    luz->SetEnabled(!luz->enabled());
  }
}

}  // namespace zarn
