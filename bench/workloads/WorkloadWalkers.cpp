/*
 * Moves each walker along its corner list every frame and asks the navigation mesh for a new path
 * once the list is used up, recording query times, paths and distance as it goes.
 */
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_NAVIGATION
#include "WorkloadWalkers.h"

#include "platform/navigation/NavMesh.h"

namespace zarn::bench {

ZARN_REGISTER(WorkloadWalkers);

void WorkloadWalkers::OnUpdate() {
  const auto start = Clock::now();
  const float dt = Time::deltaTime();
  for (Walker& w : walkers) {
    if (w.next >= w.corners.size()) {
      const Vec3 goal = pickGoal();
      const auto q = Clock::now();
      const bool found = NavMesh::CalculatePath(w.position, goal, &w.corners);
      queryUs.push_back(MicrosSince(q));
      ++queries;
      w.next = 0;
      // The cleared list makes this walker stay put and try a new goal next frame.
      if (!found) {
        ++failedQueries;
        w.corners.clear();
        continue;
      }
      paths.push_back(w.corners);
    }
    // Constant speed; what is left of the step goes on past each corner.
    float left = speed * dt;
    // At speed 3 and a 0.02 s frame, left is 0.06: a corner 0.04 away is reached and the other
    // 0.02 goes towards the next.
    while (left > 0 && w.next < w.corners.size()) {
      const Vec3 to = w.corners[w.next];
      const float d = glm::length(to - w.position);
      if (d <= left) {
        w.position = to;
        left -= d;
        walked += d;
        ++w.next;
      } else {
        w.position += (to - w.position) * (left / d);
        walked += left;
        left = 0;
      }
    }
    w.object->SetPosition(w.position);
  }
  if (work) work->Add(MicrosSince(start));
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_NAVIGATION
