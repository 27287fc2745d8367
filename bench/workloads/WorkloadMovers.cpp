/*
 * Advances the listed bodies by one physics step, keeping their positions here and writing them to
 * the scene objects, whose transforms are not read back.
 */
#include "WorkloadMovers.h"

namespace zarn::bench {

ZARN_REGISTER(WorkloadMovers);

void WorkloadMovers::OnFixedUpdate() {
  const auto start = Clock::now();
  const float dt = Time::fixedDeltaTime();
  for (Mover& m : movers) {
    m.position += m.velocity * dt;
    for (int a = 0; a < 2; ++a) {
      // With half 100, a step to 100.1 ends at 100 and the velocity turns inward.
      if (m.position[a] > half) {
        m.position[a] = half;
        m.velocity[a] = -m.velocity[a];
      } else if (m.position[a] < -half) {
        m.position[a] = -half;
        m.velocity[a] = -m.velocity[a];
      }
    }
    // A teleport: kinematic bodies follow their transform with no response.
    m.object->SetPosition({m.position.x, 0, m.position.y});
  }
  if (work) work->Add(MicrosSince(start));
}

}  // namespace zarn::bench
