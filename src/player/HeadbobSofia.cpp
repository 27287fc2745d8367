/*
 * Runs the shared HeadbobStep with this component's own turn flags; a missing player counts as not
 * alive.
 */
#include "player/HeadbobSofia.h"

#include "player/Headbob.h"
#include "player/PlayerSofia.h"

namespace zarn {

ZARN_REGISTER(HeadbobSofia);

void HeadbobSofia::OnEnable() {
  left = true;
  right = false;
}

void HeadbobSofia::OnUpdate() {
  HeadbobStep(anim.get(), playerController.get(), player && player->alive, block, isMoving, left,
              right);
}

}  // namespace zarn
