#pragma once
// The triggers workload's trigger volume script: counts the bodies that
// enter and leave its volume, as a game's trigger event would notice them.
#include <vector>

#include "platform/core/Core.h"

namespace zarn::bench {

// What every volume of a run reports into.
struct TriggerTally {
  int bodyLayer = 1;
  int bodies = 0;
  long entries = 0;
  long exits = 0;
  long strayEvents = 0;      // an enter while inside, an exit while outside, or a wrong layer
  std::vector<char> inside;  // volume * bodies + body, from the events alone
};

class WorkloadVolume : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  int index = -1;
  TriggerTally* tally = nullptr;

 private:
  char* Slot(Collider& other);
};

}  // namespace zarn::bench
