#pragma once
// The start-up of the underground base ("Undeground"): the player is
// placed at the laboratory handler's point 3 at 1.5 s and takes control,
// with music, at 3.5 s; the touch controls return at 4 s and the screen
// clears from 4 s to 5 s.
#include "platform/core/Core.h"

namespace zarn {

class Load_Underground : public Component {
 public:
  void OnStart() override;
  Routine LoadScene(float sec);
  Routine StartPlayer(float sec);
  Routine ATCControls(float sec, bool val);

  static void describe(Describe<Load_Underground>& d) {
    d.op("LoadScene", &Load_Underground::LoadScene)
        .op("StartPlayer", &Load_Underground::StartPlayer)
        .op("ATCControls", &Load_Underground::ATCControls);
  }

 private:
  ObjectRef player, gm, sm;
};

}  // namespace zarn
