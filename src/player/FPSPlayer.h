#pragma once
// The single switch that hands control to the player or takes it away, on
// "GM". For now it only keeps the switch; the movement controller, the
// head-bob and the weapon lock it drives come with the player.
#include "platform/core/Core.h"

namespace zarn {

class FPSPlayer : public Component {
 public:
  ObjectRef player;     // the player object's transform
  ObjectRef camHolder;  // the camera holder
  bool activo = false;  // control is with the player

  void ATCPlayer(bool opc);

  static void describe(Describe<FPSPlayer>& d) {
    d.field("player", &FPSPlayer::player)
        .field("camHolder", &FPSPlayer::camHolder)
        .field("activo", &FPSPlayer::activo)
        .op("ATCPlayer", &FPSPlayer::ATCPlayer);
  }
};

}  // namespace zarn
