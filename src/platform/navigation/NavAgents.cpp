// The agents: one Detour crowd member per enabled NavMeshAgent, moved once a
// frame after the scripts' updates and written back to its object.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationImpl.h"

namespace zarn {

using namespace nav_detail;

// Starts from a zeroed struct because Update() compares the result byte by byte; a field left
// unset would look like a change. A radius of 0.5 gives a query range of 6 and an optimization
// range of 15. A stopped agent stays in the crowd with a top speed of 0.
dtCrowdAgentParams NavigationService::Impl::ParamsOf(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = std::max(a.acceleration, 0.f);
  p.maxSpeed = a.isStopped ? 0.f : std::max(a.speed, 0.f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Removes the agent from the crowd and adds it again at the mesh point nearest to `at`, which also
// drops its velocity. On failure crowdIndex stays -1, and Update() tries again on later frames.
bool NavigationService::Impl::Place(Agent& a, const Vec3& at) {
  if (!crowd) return false;
  if (a.crowdIndex >= 0) crowd->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
  dtPolyRef ref;
  float pt[3];
  if (!Nearest(at, kNearExtents, &ref, pt)) {
    a.agent->onMesh_ = false;
    return false;
  }
  a.params = ParamsOf(*a.agent);
  a.crowdIndex = crowd->addAgent(pt, &a.params);
  a.agent->onMesh_ = a.crowdIndex >= 0;
  // A new crowd member has no target, so a wanted destination is requested again.
  if (a.crowdIndex >= 0 && a.wantsTarget) Target(a);
  return a.crowdIndex >= 0;
}

// Searches close to the destination first, then farther out. True means that a mesh point was
// found, not that a path exists: the crowd works on the request in its later updates.
bool NavigationService::Impl::Target(Agent& a) {
  NavMeshAgent& na = *a.agent;
  dtPolyRef ref;
  float pt[3];
  if (!Nearest(na.destination_, kNearExtents, &ref, pt) &&
      !Nearest(na.destination_, kFarExtents, &ref, pt))
    return false;
  if (a.crowdIndex >= 0) crowd->requestMoveTarget(a.crowdIndex, ref, pt);
  return true;
}

// Needs an agent that is in the crowd, so crowdIndex must not be negative.
void NavigationService::Impl::WriteBack(Agent& a, float dt) {
  NavMeshAgent& na = *a.agent;
  const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
  SceneObject& o = na.gameObject();
  const Vec3 pos = V(ca->npos);
  na.velocity_ = V(ca->vel);
  if (na.updatePosition) o.SetPosition(pos + Vec3(0, na.baseOffset, 0));
  const Vec3 flat(na.velocity_.x, 0, na.velocity_.z);
  // Almost no horizontal motion gives no usable heading, and normalizing a zero vector would fail.
  // Warp() passes a dt of 0, which leaves the rotation alone.
  if (na.updateRotation && glm::length(flat) > 0.05f && dt > 0) {
    const Quat want = LookRotation(glm::normalize(flat));
    const Quat have = o.rotation();
    // A quaternion and its negative are the same rotation, hence fabs; min keeps rounding from
    // pushing acos out of its range. At 120 degrees per second and 60 frames per second a step is
    // 2 degrees, so a 90 degree turn takes 45 frames.
    const float angle = glm::degrees(2 * std::acos(std::min(1.f, std::fabs(glm::dot(have, want)))));
    const float step = na.angularSpeed * dt;
    o.SetRotation(angle <= step || angle < 1e-3f ? want : Slerp(have, want, step / angle));
  }
  // Recorded after the writes above, so that Update() does not take them for a script's move.
  a.tfVersion = o.transformVersion();
  a.placedAt = o.position();
  // Remaining distance along the corridor's corners, then straight on.
  float remaining = 0;
  if (na.hasPath_) {
    Vec3 from = pos;
    bool reachesEnd = false;
    for (int i = 0; i < ca->ncorners; ++i) {
      const Vec3 c = V(&ca->cornerVerts[i * 3]);
      remaining += glm::length(c - from);
      from = c;
      if (ca->cornerFlags[i] & DT_STRAIGHTPATH_END) reachesEnd = true;
    }
    // The crowd holds only the next few corners. With corners 3 and 7 metres ahead on a line and
    // the target at 12, the sum is 3 + 4 + 5 = 12.
    if (!reachesEnd) {
      const Vec3 target = ca->targetState == DT_CROWDAGENT_TARGET_VALID ||
                                  ca->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                  ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH
                              ? V(ca->targetPos)
                              : na.destination_;
      remaining += glm::length(target - from);
    }
  }
  na.remaining_ = remaining;
  // Applies only with a positive stoppingDistance, and on the last straight piece, so a target
  // close by around a corner does not end the walk. Clearing wantsTarget keeps a later Place()
  // from starting it again.
  if (na.hasPath_ && remaining <= std::max(na.stoppingDistance, 0.01f) &&
      ca->targetState == DT_CROWDAGENT_TARGET_VALID && ca->ncorners <= 1 &&
      na.stoppingDistance > 0) {
    crowd->resetMoveTarget(a.crowdIndex);
    a.wantsTarget = false;
  }
}

// Script changes go into the crowd first, then the crowd moves all its agents together, and only
// then are the objects written.
void NavigationService::Impl::Update(float dt) {
  if (!crowd || agents.liveCount() == 0) return;
  for (Agent& a : agents) {
    if (!a.agent) continue;
    NavMeshAgent& na = *a.agent;
    SceneObject& o = na.gameObject();
    if (a.crowdIndex >= 0 && o.transformVersion() != a.tfVersion) {
      // A script that only turned the object (an alien facing its target)
      // leaves the agent where it walks.
      const Vec3 d = o.position() - a.placedAt;
      // Less than 0.1 millimetres of movement counts as a turn only; placing the agent again would
      // cost it its velocity.
      if (glm::dot(d, d) < 1e-8f) a.tfVersion = o.transformVersion();
    }
    if (a.crowdIndex < 0 || o.transformVersion() != a.tfVersion) {
      // Placed for the first time, or moved by a script: start from there.
      if (!Place(a, o.position() - Vec3(0, na.baseOffset, 0))) continue;
    }
    const dtCrowdAgentParams p = ParamsOf(na);
    if (std::memcmp(&p, &a.params, sizeof p) != 0) {
      a.params = p;
      crowd->updateAgentParameters(a.crowdIndex, &p);
    }
    // A top speed of 0 alone would let the agent brake at its acceleration, so the velocities are
    // cleared once, when the flag changes.
    if (na.isStopped != a.stopped) {
      a.stopped = na.isStopped;
      dtCrowdAgent* ca = crowd->getEditableAgent(a.crowdIndex);
      if (a.stopped) {
        // Stand still at once; the path stays for when it resumes.
        ca->vel[0] = ca->vel[1] = ca->vel[2] = 0;
        ca->dvel[0] = ca->dvel[1] = ca->dvel[2] = 0;
      }
    }
  }
  crowd->update(dt, nullptr);
  for (Agent& a : agents)
    if (a.agent && a.crowdIndex >= 0) WriteBack(a, dt);
}

void NavigationService::AddAgent(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.slot_ >= 0) return;
  Impl::Agent entry;
  entry.agent = &a;
  a.slot_ = m.agents.Add(entry);
  // The base offset is taken off here and added back in WriteBack(). If no mesh is near, the agent
  // stays registered.
  m.Place(m.agents[a.slot_], a.gameObject().position() - Vec3(0, a.baseOffset, 0));
}

void NavigationService::RemoveAgent(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.slot_ < 0) return;
  const Impl::Agent& slot = m.agents[a.slot_];
  if (slot.crowdIndex >= 0 && m.crowd) m.crowd->removeAgent(slot.crowdIndex);
  m.agents.Remove(a.slot_);
  a.slot_ = -1;
  a.onMesh_ = false;
  a.hasPath_ = false;
  a.velocity_ = Vec3(0);
}

bool NavigationService::SetDestination(NavMeshAgent& a, const Vec3& target) {
  Impl& m = *impl_;
  a.destination_ = target;
  if (a.slot_ < 0) return false;
  auto& slot = m.agents[a.slot_];
  // Stored before the crowd is asked, so an agent not yet on the mesh sets off when Place()
  // succeeds.
  slot.wantsTarget = true;
  a.hasPath_ = true;
  if (slot.crowdIndex < 0) return m.crowd != nullptr;
  return m.Target(slot);
}

bool NavigationService::Warp(NavMeshAgent& a, const Vec3& position) {
  Impl& m = *impl_;
  if (a.slot_ < 0) return false;
  auto& slot = m.agents[a.slot_];
  // A failed placement has already taken the agent out of the crowd; the next Update() tries from
  // the object's own position.
  if (!m.Place(slot, position)) return false;
  m.WriteBack(slot, 0);
  return true;
}

void NavigationService::ResetPath(NavMeshAgent& a) {
  Impl& m = *impl_;
  a.hasPath_ = false;
  a.remaining_ = 0;
  if (a.slot_ < 0) return;
  auto& slot = m.agents[a.slot_];
  slot.wantsTarget = false;
  if (slot.crowdIndex >= 0) m.crowd->resetMoveTarget(slot.crowdIndex);
}

void NavigationService::UpdateAgents(float dt) {
  impl_->Update(dt);
}

}  // namespace zarn
