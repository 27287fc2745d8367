/*
 * Casts a batch of rays from the shared pool each physics step, going round the pool in order and
 * resuming where the last step stopped.
 */
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_PHYSICS
#include "WorkloadRayCaster.h"

#include "platform/physics/Physics.h"

namespace zarn::bench {

ZARN_REGISTER(WorkloadRayCaster);

void WorkloadRayCaster::OnFixedUpdate() {
  const auto start = Clock::now();
  const std::size_t size = pool->origins.size();
  RaycastHit hit;
  for (int i = 0; i < raysPerStep; ++i) {
    const std::size_t k = next_;
    next_ = next_ + 1 == size ? 0 : next_ + 1;
    const bool any = Physics::Raycast(pool->origins[k], pool->directions[k], &hit, pool->length,
                                      Layers::kAllLayers);
    hits += any ? 1 : 0;
    // Indexed by pool ray, so lastDistance needs the pool's size before the first step.
    lastDistance[k] = any ? hit.distance : -1;
  }
  casts += raysPerStep;
  if (work) work->Add(MicrosSince(start));
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_PHYSICS
