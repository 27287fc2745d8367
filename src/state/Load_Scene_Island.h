#pragma once
// The start-up of the island chapter ("Island"): 2 s after the scene
// arrives the camera rig comes on, the story objects are switched and the
// prologue skip runs if it was chosen; the screen clears from 4 s to 5 s
// and the player takes control at 6 s.
#include "platform/core/Core.h"

namespace zarn {

class Load_Scene_Island : public Component {
 public:
  void OnStart() override;
  Routine StartScene(float sec);
  Routine StartPlayer(float sec);

  static void describe(Describe<Load_Scene_Island>& d) {
    d.op("StartScene", &Load_Scene_Island::StartScene)
        .op("StartPlayer", &Load_Scene_Island::StartPlayer);
  }

 private:
  ObjectRef player, gm, sm;
};

}  // namespace zarn
