#pragma once
// The triggers workload's mover: one loop that, every physics step, moves
// each kinematic body by its velocity and bounces it off the square's edges.
#include <vector>

#include "Harness.h"
#include "platform/core/Core.h"

namespace zarn::bench {

class WorkloadMovers : public Component {
 public:
  struct Mover {
    SceneObject* object = nullptr;
    Vec2 position{0, 0};  // x, z
    Vec2 velocity{0, 0};
  };

  void OnFixedUpdate() override;

  std::vector<Mover> movers;
  float half = 100;
  WorkMeter* work = nullptr;
};

}  // namespace zarn::bench
