#pragma once
// On the missile's explosion: removes it 5 s after it is created.
#include "platform/core/Core.h"

namespace zarn {

class MissilAutoDestroy : public Component {
 public:
  void OnStart() override;

  Routine AutoDestroyObject();

  static void describe(Describe<MissilAutoDestroy>& d) {
    d.op("AutoDestroyObject", &MissilAutoDestroy::AutoDestroyObject);
  }
};

}  // namespace zarn
