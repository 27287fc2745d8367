#pragma once
// The flashlight: it follows the camera at the offset it had when first
// enabled, lags a little behind quick turns, and "FlashLight" switches it.
#include "platform/core/Core.h"

namespace zarn {

class Linterna : public Component {
 public:
  ObjectRef seguir;  // the main camera, taken when first enabled
  bool disable = false;
  float speed = 3;

  void OnStart() override;
  void OnUpdate() override;

  void ATCLight(bool val) { disable = val; }

  static void describe(Describe<Linterna>& d) {
    d.field("seguir", &Linterna::seguir)
        .field("disable", &Linterna::disable)
        .field("speed", &Linterna::speed)
        .op("ATCLight", &Linterna::ATCLight);
  }

 private:
  Vec3 offset_{0, 0, 0};
};

}  // namespace zarn
