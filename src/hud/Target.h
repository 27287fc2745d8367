#pragma once
// Keeps an object turned towards the current player.
#include "platform/core/Core.h"

namespace zarn {

class Target : public Component {
 public:
  ObjectRef player;

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<Target>& d) { d.field("player", &Target::player); }
};

}  // namespace zarn
