#pragma once
// A test block: writes the name of whatever collides with it to the log.
#include "platform/core/Core.h"

namespace zarn {

class Cubo : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace zarn
