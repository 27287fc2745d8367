#pragma once
// The start-up of the return to the island ("Island2"): the waypoint comes
// on, the player is placed at respawn point 14 at 1.5 s and takes control
// at 3.5 s; the screen clears from 4 s to 5 s.
#include "platform/core/Core.h"

namespace zarn {

class LoadIsland2 : public Component {
 public:
  void OnStart() override;
  Routine LoadScene(float sec);
  Routine StartPlayer(float sec);

  static void describe(Describe<LoadIsland2>& d) {
    d.op("LoadScene", &LoadIsland2::LoadScene).op("StartPlayer", &LoadIsland2::StartPlayer);
  }

 private:
  ObjectRef player, gm;
};

}  // namespace zarn
