#pragma once
// The single switch that hands control to the player or takes it away, on
// "GM": the movement controller, the camera walk animation and the weapon
// lock move together.
#include "platform/core/Core.h"

namespace zarn {

class FPSPlayer : public Component {
 public:
  ObjectRef player;     // the player object's transform
  ObjectRef camHolder;  // the camera holder; none: the active one tagged "CamHolder"
  bool activo = false;  // control is with the player
  ObjectRef touchPad;   // the on-screen stick and look area, shown while the player has control

  void ATCPlayer(bool opc);

  static void describe(Describe<FPSPlayer>& d) {
    d.field("player", &FPSPlayer::player)
        .field("camHolder", &FPSPlayer::camHolder)
        .field("activo", &FPSPlayer::activo)
        .field("touchPad", &FPSPlayer::touchPad)
        .op("ATCPlayer", &FPSPlayer::ATCPlayer);
  }
};

}  // namespace zarn
