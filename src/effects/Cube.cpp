/*
 * Moves the player once, on a timer begun at start, to where pos stands when it ends.
 */
#include "effects/Cube.h"

namespace zarn {

ZARN_REGISTER(Cube);

void Cube::OnStart() {
  StartRoutine(SetPlayerPosition(3));
}

Routine Cube::SetPlayerPosition(float sec) {
  co_await Wait(sec);
  player->SetPosition(pos->position());
  player->SetRotation(pos->rotation());
}

}  // namespace zarn
