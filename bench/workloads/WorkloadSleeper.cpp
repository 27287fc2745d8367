/*
 * Runs an endless coroutine that draws each wait from the run's shared generator, so rng must be
 * set before the script starts.
 */
#include "WorkloadSleeper.h"

namespace zarn::bench {

void WorkloadSleeper::OnStart() {
  StartRoutine(SleepLoop());
}

Routine WorkloadSleeper::SleepLoop() {
  for (;;) {
    waiting = true;
    co_await Wait(rng->Uniform(0.5, 2.0));
    waiting = false;
    ++wakes;
  }
}

ZARN_REGISTER(WorkloadSleeper);

}  // namespace zarn::bench
