#pragma once
// Marks a moving body of the triggers workload with its index in the run.
#include "platform/core/Core.h"

namespace zarn::bench {

class WorkloadBody : public Component {
 public:
  int index = -1;
};

}  // namespace zarn::bench
