/*
 * Sets `completed` on the solving pull, then plays a sound one second later.
 */
#include "player/Manager_Place_2.h"

namespace zarn {

ZARN_REGISTER(Manager_Place_2);

void Manager_Place_2::ATCPanel(int val) {
  if (Record(val, {1, 0, 3, 2}) != Pull::Right) return;
  completed = true;
  StartRoutine(DelaySound(1, 15));
}

}  // namespace zarn
