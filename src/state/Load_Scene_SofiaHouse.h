#pragma once
// The start-up of the house chapter ("SofiaHouse"): the set-up at 2 s
// hands the player to the house director and death handler; the screen
// clears from 4 s to 5 s and control follows at 6 s.
#include "platform/core/Core.h"

namespace zarn {

class Load_Scene_SofiaHouse : public Component {
 public:
  void OnStart() override;
  Routine StartScene(float sec);
  Routine StartPlayer(float sec);

  static void describe(Describe<Load_Scene_SofiaHouse>& d) {
    d.op("StartScene", &Load_Scene_SofiaHouse::StartScene)
        .op("StartPlayer", &Load_Scene_SofiaHouse::StartPlayer);
  }

 private:
  ObjectRef player, gm, sm;
};

}  // namespace zarn
