#include "enemies/FieldView.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(FieldView);

Routine FieldView::SetDifficulty(float) {
  NotBuilt(*this, "SetDifficulty");
  co_return;
}

}  // namespace zarn
