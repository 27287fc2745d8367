#pragma once
// A prop tagged "Interactive_Object" that a gunshot knocks over: it falls
// under physics and is gone 15 s later.
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

class Interactive_Objects : public Component {
 public:
  Ref<Rigidbody> rb;   // the prop's rigid body
  bool block = false;  // already hit

  void TakeImpact();

  Routine DisableCllider(float sec);

  static void describe(Describe<Interactive_Objects>& d) {
    d.field("rb", &Interactive_Objects::rb)
        .field("block", &Interactive_Objects::block)
        .op("TakeImpact", &Interactive_Objects::TakeImpact)
        .op("DisableCllider", &Interactive_Objects::DisableCllider);
  }
};

}  // namespace zarn
