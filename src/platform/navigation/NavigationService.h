#pragma once
// Builds the navigation mesh and moves the agents; Recast and Detour stay
// behind this folder's NavigationImpl.h.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace zarn {

class NavMeshAgent;

class NavigationService final : public EngineService {
 public:
  NavigationService();
  ~NavigationService() override;
  [[nodiscard]] static NavigationService* tryCurrent();

  void Bake(bool reuseCache = true);
  void SetBuildSettings(const NavMesh::BuildSettings& s);
  [[nodiscard]] const NavMesh::BuildSettings& buildSettings() const;
  [[nodiscard]] NavMesh::BuildReport lastBuild() const;
  void ClearMemoryCache();
  bool SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance);
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners);

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  bool SetDestination(NavMeshAgent& a, const Vec3& target);
  bool Warp(NavMeshAgent& a, const Vec3& position);
  void ResetPath(NavMeshAgent& a);
  // Moves every agent by `dt` seconds (the frame hook calls it).
  void UpdateAgents(float dt);

  void OnFrameStart() override;
  void OnAfterUpdate() override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarn
