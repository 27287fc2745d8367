#include "enemies/Alien_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Alien_00);

void Alien_00::PlayFootStepAudio() {
  NotBuilt(*this, "PlayFootStepAudio");
}

Routine Alien_00::StartChasing(float) {
  NotBuilt(*this, "StartChasing");
  co_return;
}
Routine Alien_00::BackToIdle(float) {
  NotBuilt(*this, "BackToIdle");
  co_return;
}

}  // namespace zarn
