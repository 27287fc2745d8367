#pragma once
// The raycasts workload's script: every physics step it casts the next rays
// of a fixed pool, first hit against every layer, and counts the hits.
#include <vector>

#include "Harness.h"
#include "platform/core/Core.h"

namespace zarn::bench {

struct RayPool {
  std::vector<Vec3> origins;
  std::vector<Vec3> directions;  // unit, horizontal
  float length = 50;
};

class WorkloadRayCaster : public Component {
 public:
  void OnFixedUpdate() override;

  const RayPool* pool = nullptr;
  int raysPerStep = 10000;
  WorkMeter* work = nullptr;
  long casts = 0;
  long hits = 0;
  // Distance of each pool ray's last hit, or -1: kept for the check.
  std::vector<float> lastDistance;

 private:
  std::size_t next_ = 0;
};

}  // namespace zarn::bench
