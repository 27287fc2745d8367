#include "enemies/FieldView_02.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(FieldView_02);

Routine FieldView_02::SetDifficulty(float) {
  NotBuilt(*this, "SetDifficulty");
  co_return;
}

}  // namespace zarn
