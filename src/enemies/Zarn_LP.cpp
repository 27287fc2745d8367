#include "enemies/Zarn_LP.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Zarn_LP);

void Zarn_LP::CheckHP(int) {
  NotBuilt(*this, "CheckHP");
}

}  // namespace zarn
