#pragma once
// The damage of one plasma hit.
#include "platform/core/Core.h"

namespace zarn {

class Plasma_Attack : public Component {
 public:
  int dmg = 0;  // set in the scene

  static void describe(Describe<Plasma_Attack>& d) { d.field("dmg", &Plasma_Attack::dmg); }
};

}  // namespace zarn
