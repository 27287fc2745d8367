/*
 * Swaps between two walk clips, starting one only when nothing is playing, so a clip already begun
 * is not cut short here when the player stops.
 */
#include "player/Headbob.h"

#include "platform/input/Input.h"
#include "player/Player.h"

namespace zarn {

ZARN_REGISTER(Headbob);

void HeadbobStep(Animation* anim, const CharacterController* mover, bool alive, bool block,
                 bool& isMoving, bool& left, bool& right) {
  // Written before the early return, so it follows the input even while the player is blocked,
  // dead or in the air.
  isMoving = Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0;
  if (!mover || !mover->isGrounded() || !alive || block || !isMoving || !anim) return;
  // Each start hands the turn to the other side. The second check runs in the same frame but
  // passes only if the animation still isn't playing.
  if (left && !anim->isPlaying()) {
    anim->Play("walkLeft");
    left = false;
    right = true;
  }
  if (right && !anim->isPlaying()) {
    anim->Play("walkRight");
    right = false;
    left = true;
  }
}

void Headbob::OnEnable() {
  left = true;
  right = false;
}

void Headbob::OnUpdate() {
  HeadbobStep(anim.get(), playerController.get(), player && player->alive, block, isMoving, left,
              right);
}

}  // namespace zarn
