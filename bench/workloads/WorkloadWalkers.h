#pragma once
// The agents workload's script: one loop that walks every agent along its
// straightened path at a constant speed, and gives an agent that has arrived
// a new goal and a new path from the navigation mesh's path query.
#include <functional>
#include <vector>

#include "Harness.h"
#include "platform/core/Core.h"

namespace zarn::bench {

class WorkloadWalkers : public Component {
 public:
  struct Walker {
    SceneObject* object = nullptr;
    Vec3 position{0, 0, 0};
    std::vector<Vec3> corners;  // the path still ahead, next corner first
    std::size_t next = 0;
  };

  void OnUpdate() override;

  std::vector<Walker> walkers;
  float speed = 3;
  // Draws a goal already snapped to the mesh.
  std::function<Vec3()> pickGoal;
  WorkMeter* work = nullptr;

  // What the checks read.
  std::vector<double> queryUs;  // every path query, timed alone
  long queries = 0, failedQueries = 0;
  std::vector<std::vector<Vec3>> paths;  // every path handed out
  double walked = 0;                     // metres, all agents
};

}  // namespace zarn::bench
