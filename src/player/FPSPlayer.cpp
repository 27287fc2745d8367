#include "player/FPSPlayer.h"

namespace zarn {

ZARN_REGISTER(FPSPlayer);

void FPSPlayer::ATCPlayer(bool opc) {
  activo = opc;
  if (Transcript::enabled())
    Transcript::Line(std::string("player control ") + (opc ? "on" : "off"));
}

}  // namespace zarn
