#include "saucers/Zarn.h"

namespace zarn {

ZARN_REGISTER(Zarn);

namespace {

constexpr float kRange = 35;
constexpr float kShot = 2.5f;

}  // namespace

// The muzzle follows the player; the first time the player is in range the
// saucer fires its one volley. The spin is by the frame, not by the second.
void Zarn::OnUpdate() {
  SceneObject& self = gameObject();
  if (player) {
    if (pos_pp) pos_pp->LookAt(player->position());
    if (!shoot && DistanceToPlayer() < kRange) {
      shoot = true;
      StartRoutine(Shoot(0, 0));
      StartRoutine(Shoot(kShot, 1));
    }
  }
  self.Rotate(Vec3(xAngle, yAngle, zAngle), Space::Self);
}

}  // namespace zarn
