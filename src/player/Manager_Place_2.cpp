#include "player/Manager_Place_2.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Manager_Place_2);

void Manager_Place_2::ATCPanel(int) {
  NotBuilt(*this, "ATCPanel");
}

}  // namespace zarn
