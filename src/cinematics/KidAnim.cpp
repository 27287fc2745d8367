#include "cinematics/KidAnim.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(KidAnim);

void KidAnim::EndigCredits() {
  NotBuilt(*this, "EndigCredits");
}

Routine KidAnim::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

}  // namespace zarn
