#include "enemies/RaycastRadio_02.h"

#include "enemies/Alien_Stalker.h"

namespace zarn {

ZARN_REGISTER(RaycastRadio_02);

namespace {
constexpr int kSpotSound = 7;
}  // namespace

// Once in its lifetime: a stalker that lost the player is never told again.
void RaycastRadio_02::FollowPlayer() {
  if (isFound) return;
  isFound = true;
  if (auto* stalker = Alien<Alien_Stalker>()) stalker->Follow(target);
  PlaySoundEffect(kSpotSound);
}

}  // namespace zarn
