#pragma once
// A story abduction: it starts by itself 4 s after it starts, and when the
// player arrives the screen goes black, the next story object appears (by
// `id`), the island director takes over and the abduction removes itself.
#include "saucers/AbductionLift.h"

namespace zarn {

class Abduction : public AbductionLift {
 public:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  static void describe(Describe<Abduction>& d) { d.base<AbductionLift>(); }
};

}  // namespace zarn
