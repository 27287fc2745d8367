#pragma once
// A path-following mover on the navigation mesh. The navigation service
// moves every enabled agent once per frame, after the scripts' updates: it
// follows the path to the destination at `speed`, turns toward its motion at
// `angularSpeed`, keeps to the mesh and steers around other agents. Scripts
// change the fields directly; the agent reads them every frame.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsTypes.h"

namespace zarn {

class NavigationService;

class NavMeshAgent : public Component, public MovesItsObject {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  bool isStopped = false;
  bool autoBraking = true;
  bool updatePosition = true;
  bool updateRotation = true;

  static void describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .op("SetDestination", &NavMeshAgent::SetDestination)
        .op("Warp", &NavMeshAgent::Warp)
        .op("ResetPath", &NavMeshAgent::ResetPath)
        .op("Stop", &NavMeshAgent::Stop)
        .op("Resume", &NavMeshAgent::Resume);
  }

  // Asks for a path to `target`; off the mesh, to the nearest reachable
  // point. False when there is no mesh near the target at all.
  bool SetDestination(Vec3 target);
  // Puts the agent at `position` (snapped to the mesh) without walking.
  bool Warp(Vec3 position);
  void ResetPath();
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }

  [[nodiscard]] Vec3 destination() const { return destination_; }
  [[nodiscard]] bool hasPath() const { return hasPath_; }
  [[nodiscard]] bool pathPending() const { return false; }
  [[nodiscard]] float remainingDistance() const { return remaining_; }
  [[nodiscard]] Vec3 velocity() const { return velocity_; }
  [[nodiscard]] bool isOnNavMesh() const { return slot_ >= 0 && onMesh_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  int slot_ = -1;
  bool onMesh_ = false;
  bool hasPath_ = false;
  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  float remaining_ = 0;
};

}  // namespace zarn
