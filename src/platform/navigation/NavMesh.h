#pragma once
// The navigation mesh of the loaded scenes. It is built from the static
// walkable geometry (box and mesh colliders of objects without a body, mover
// or agent) when a scene loads or unloads, or when Bake() is called after
// placing geometry by code. A build whose geometry hash was seen before is
// reused from memory or from the data directory's cache.
#include <cstdint>

#include "platform/core/Math.h"

namespace zarn::NavMesh {

struct BuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int tileSize = 64;  // cells
};

struct BuildReport {
  bool cached = false;
  int tiles = 0;
  int polygons = 0;
  int triangles = 0;  // input triangles
  double milliseconds = 0;
  std::uint64_t geometryHash = 0;
};

// Builds now from what is in the scenes (after the frame's scene changes).
void Bake();
void SetBuildSettings(const BuildSettings& s);
[[nodiscard]] BuildSettings buildSettings();
[[nodiscard]] BuildReport lastBuild();
// Forgets the builds kept in memory (the disk cache stays).
void ClearMemoryCache();
// Nearest point on the mesh within `maxDistance` of `p`.
bool SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance);

}  // namespace zarn::NavMesh
