#pragma once
// Scene queries against the colliders as of the last physics step (plus any
// collider enabled or moved since, which the first query of a frame picks up).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace zarn::Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// First hit along the ray; `dir` need not be normalised. Trigger colliders are
// skipped unless asked for. A ray that starts inside a collider does not hit it.
bool Raycast(const Vec3& origin, const Vec3& dir, RaycastHit* hit = nullptr,
             float maxDistance = kInfinity, std::uint32_t layerMask = Layers::kDefaultMask,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(
    const Vec3& origin, const Vec3& dir, float maxDistance = kInfinity,
    std::uint32_t layerMask = Layers::kDefaultMask,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// True when something lies between the two points.
bool Linecast(const Vec3& from, const Vec3& to, RaycastHit* hit = nullptr,
              std::uint32_t layerMask = Layers::kDefaultMask,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Sweeps a sphere of `radius` starting at `origin`; distance is how far the
// centre travelled, point where the sphere touched.
bool SphereCast(const Vec3& origin, float radius, const Vec3& dir, RaycastHit* hit = nullptr,
                float maxDistance = kInfinity, std::uint32_t layerMask = Layers::kDefaultMask,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Colliders overlapping the sphere.
std::vector<Collider*> OverlapSphere(
    const Vec3& center, float radius, std::uint32_t layerMask = Layers::kAllLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask = Layers::kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

// Pushes every transform change into the physics scene now.
void SyncTransforms();
[[nodiscard]] Vec3 gravity();
void SetGravity(const Vec3& g);

}  // namespace zarn::Physics
