#pragma once
// Removes its short-lived object (an effect, a projectile) 5 s after it
// starts, whatever touches it.
#include "platform/core/Core.h"

namespace zarn {

class AutoDestroy : public Component {
 public:
  void OnStart() override;
  Routine AutoDestroyObject();

  static void describe(Describe<AutoDestroy>& d) {
    d.op("AutoDestroyObject", &AutoDestroy::AutoDestroyObject);
  }
};

}  // namespace zarn
