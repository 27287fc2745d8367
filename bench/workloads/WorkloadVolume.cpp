/*
 * Turns trigger callbacks into one inside flag per volume and body in the shared tally; an event
 * that contradicts the flag is counted as stray and changes nothing else.
 */
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_PHYSICS
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_PHYSICS
#include "WorkloadVolume.h"

#include "WorkloadBody.h"
#include "platform/physics/Collider.h"

namespace zarn::bench {

ZARN_REGISTER(WorkloadVolume);

// Null when the collider is on another layer or has no WorkloadBody. Otherwise volume 2 and body 7
// of 50 give slot 107.
char* WorkloadVolume::Slot(Collider& other) {
  const SceneObject& o = other.gameObject();
  const auto* body = o.GetComponent<WorkloadBody>();
  if (o.layer() != tally->bodyLayer || !body) return nullptr;
  return &tally->inside[static_cast<std::size_t>(index * tally->bodies + body->index)];
}

void WorkloadVolume::OnTriggerEnter(Collider& other) {
  char* in = Slot(other);
  if (!in || *in) {
    ++tally->strayEvents;
    return;
  }
  *in = 1;
  ++tally->entries;
}

void WorkloadVolume::OnTriggerExit(Collider& other) {
  char* in = Slot(other);
  if (!in || !*in) {
    ++tally->strayEvents;
    return;
  }
  *in = 0;
  ++tally->exits;
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_PHYSICS

#endif  // ZARN_WORKLOADS_HAVE_PHYSICS
