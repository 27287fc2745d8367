/*
 * Crouch is a toggle that changes the mover's height and the walking speed together, and the noise
 * methods do nothing when emitter 1 is absent.
 */
#include "player/PlayerSofia.h"

#include "player/FirstPersonController.h"

namespace zarn {

ZARN_REGISTER(PlayerSofia);

void PlayerSofia::OnStart() {
  au = EmittersOf(gameObject());
  character = Ref<CharacterController>(GetComponent<CharacterController>());
}

void PlayerSofia::Crouch() {
  // OnStart fills character but not fpc; with either one unset the crouch flag stays unchanged
  // too.
  if (!character || !fpc) return;
  if (crouch) {
    character->height = 1.8f;
    fpc->m_WalkSpeed = 4;
    crouch = false;
  } else {
    character->height = 0.3f;
    fpc->m_WalkSpeed = 2;
    crouch = true;
  }
}

void PlayerSofia::PlayNoiseSound() {
  if (au.size() > 1 && au[1]) au[1]->Play();
}

void PlayerSofia::StopNoiseSound() {
  if (au.size() > 1 && au[1]) au[1]->Stop();
}

}  // namespace zarn
