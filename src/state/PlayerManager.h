#pragma once
// Knows the three player rigs and which of them is the current player.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class PlayerManager : public Component {
 public:
  // The one registry: the last created. A handle, so it reads as none
  // between a restart's teardown and the fresh "GM".
  static Ref<PlayerManager> instance;

  // 0 the island engineer, 1 the girl of the house, 2 the young woman of the lab.
  std::vector<ObjectRef> players;
  ObjectRef player;  // the current rig

  void OnCreate() override;
  void SetPlayer(int id);

  static void describe(Describe<PlayerManager>& d) {
    d.field("players", &PlayerManager::players)
        .field("player", &PlayerManager::player)
        .op("SetPlayer", &PlayerManager::SetPlayer);
  }
};

}  // namespace zarn
