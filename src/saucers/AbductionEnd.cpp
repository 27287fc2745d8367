#include "saucers/AbductionEnd.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(AbductionEnd);

void AbductionEnd::StartAbduction() {
  NotBuilt(*this, "StartAbduction");
}
void AbductionEnd::ShowCredits() {
  NotBuilt(*this, "ShowCredits");
}

Routine AbductionEnd::DisplayCredit(float, int) {
  NotBuilt(*this, "DisplayCredit");
  co_return;
}
Routine AbductionEnd::DisableCredit(float, int) {
  NotBuilt(*this, "DisableCredit");
  co_return;
}
Routine AbductionEnd::RestartGame(float) {
  NotBuilt(*this, "RestartGame");
  co_return;
}

}  // namespace zarn
