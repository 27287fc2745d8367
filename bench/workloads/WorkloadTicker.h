#pragma once
// The update workload's script: the smallest frame update there is.
#include "platform/core/Core.h"

namespace zarn::bench {

class WorkloadTicker : public Component {
 public:
  static void describe(Describe<WorkloadTicker>& d) { d.field("acc", &WorkloadTicker::acc); }
  void OnUpdate() override;

  float acc = 0;
};

}  // namespace zarn::bench
