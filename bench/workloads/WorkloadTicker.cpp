/*
 * Sums the frame deltas into acc, which the run compares with elapsed time.
 */
#include "WorkloadTicker.h"

namespace zarn::bench {

void WorkloadTicker::OnUpdate() {
  acc += Time::deltaTime();
}

ZARN_REGISTER(WorkloadTicker);

}  // namespace zarn::bench
