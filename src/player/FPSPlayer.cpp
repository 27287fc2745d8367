#include "player/FPSPlayer.h"

#include "player/FirstPersonController.h"
#include "player/Headbob.h"
#include "player/HeadbobSofia.h"
#include "player/Player.h"
#include "player/PlayerSofia.h"

namespace zarn {

ZARN_REGISTER(FPSPlayer);

void FPSPlayer::ATCPlayer(bool opc) {
  if (Transcript::enabled())
    Transcript::Line(std::string("player control ") + (opc ? "on" : "off"));
  if (player)
    if (auto* fpc = player->GetComponent<FirstPersonController>()) fpc->SetEnabled(opc);
  activo = opc;
  if (touchPad) touchPad->SetActive(opc);
  // The rigs each carry their own holder: without a scene value the
  // active rig's is the one meant.
  ObjectRef holder = camHolder ? camHolder : FindWithTag("CamHolder");
  if (holder) {
    if (auto* h = holder->GetComponent<Headbob>()) h->block = !opc;
    if (auto* h = holder->GetComponent<HeadbobSofia>()) h->block = !opc;
  }
  if (player) {
    if (auto* p = player->GetComponent<Player>()) p->lockWeapon = !opc;
    if (auto* p = player->GetComponent<PlayerSofia>()) p->lockWeapon = !opc;
  }
}

}  // namespace zarn
