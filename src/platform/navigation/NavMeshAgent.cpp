/*
 * Passes an agent's path requests to the current navigation service and registers the agent there
 * while it is enabled. Without a service, SetDestination() and Warp() return false and ResetPath()
 * does nothing.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/NavigationService.h"
#include "platform/physics/PhysicsWorld.h"

namespace zarn {

ZARN_REGISTER(NavMeshAgent);

bool NavMeshAgent::SetDestination(Vec3 target) {
  auto* nav = NavigationService::tryCurrent();
  return nav && nav->SetDestination(*this, target);
}

bool NavMeshAgent::Warp(Vec3 position) {
  auto* nav = NavigationService::tryCurrent();
  return nav && nav->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
  if (auto* nav = NavigationService::tryCurrent()) nav->ResetPath(*this);
}

// Each service is optional; an agent enabled without navigation is not registered, so its requests
// return false.
void NavMeshAgent::OnEnable() {
  if (auto* nav = NavigationService::tryCurrent()) nav->AddAgent(*this);
  // Its object's colliders now count as moving for trigger volumes.
  if (auto* physics = PhysicsWorld::tryCurrent()) physics->RefreshObject(gameObject());
}

void NavMeshAgent::OnDisable() {
  if (auto* nav = NavigationService::tryCurrent()) nav->RemoveAgent(*this);
}

}  // namespace zarn
