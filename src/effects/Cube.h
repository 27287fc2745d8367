#pragma once
// A placement point: 3 s after it is enabled, the player is moved to it.
#include "platform/core/Core.h"

namespace zarn {

class Cube : public Component {
 public:
  ObjectRef pos;     // where the player goes: position and rotation (set in the scene)
  ObjectRef player;  // the player object (set in the scene)

  void OnStart() override;

  Routine SetPlayerPosition(float sec);

  static void describe(Describe<Cube>& d) {
    d.field("pos", &Cube::pos)
        .field("player", &Cube::player)
        .op("SetPlayerPosition", &Cube::SetPlayerPosition);
  }
};

}  // namespace zarn
