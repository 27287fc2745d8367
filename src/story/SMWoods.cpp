#include "story/SMWoods.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(SMWoods);

void SMWoods::ShowCredits() {
  NotBuilt(*this, "ShowCredits");
}

}  // namespace zarn
