#pragma once
// The timers workload's script: from its start it sleeps a random while,
// wakes, and sleeps again, forever, so one wait of it is always pending.
#include "Rng.h"
#include "platform/core/Core.h"

namespace zarn::bench {

class WorkloadSleeper : public Component {
 public:
  static void describe(Describe<WorkloadSleeper>& d) {
    d.field("waiting", &WorkloadSleeper::waiting).field("wakes", &WorkloadSleeper::wakes);
  }
  void OnStart() override;

  bool waiting = false;
  int wakes = 0;
  // Shared by every sleeper of a run, so the whole run follows one seeded sequence.
  Rng* rng = nullptr;

 private:
  Routine SleepLoop();
};

}  // namespace zarn::bench
