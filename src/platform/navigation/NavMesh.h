#pragma once
// The navigation mesh of the loaded scenes. It is built from the static
// walkable geometry (box and mesh colliders of objects without a body, mover
// or agent) when a scene loads or unloads, or when Bake() is called after
// placing geometry by code. A build whose geometry hash was seen before is
// reused from memory or from the cache folder (EngineConfig::navCacheDir).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace zarn::NavMesh {

// How the walkable area is cut into regions before it becomes polygons.
// Watershed gives the tidiest polygons; monotone is the fastest; layers sits
// between and copes best with overlapping floors.
enum class Partition : int { Watershed, Monotone, Layers };

// Every field is 4 bytes, so the settings hash as plain bytes.
struct BuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int tileSize = 64;           // cells; 0 builds the whole level as one mesh
  int regionMinSize = 8;       // cells across: smaller islands are dropped
  int regionMergeSize = 20;    // cells across: smaller regions join a neighbour
  float edgeMaxLength = 12;    // metres; 0 leaves long edges whole
  float edgeMaxError = 1.3f;   // cells: how far a simplified outline may stray
  int vertsPerPoly = 6;        // 3 to 6
  float detailSampleDist = 6;  // cells; below 1 the detail mesh follows the polygons
  float detailMaxError = 1;    // cell heights
  Partition partition = Partition::Watershed;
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
// With `reuseCache` false the build ignores both caches (it still fills
// them), so that it can be timed.
void Bake(bool reuseCache = true);
void SetBuildSettings(const BuildSettings& s);
[[nodiscard]] BuildSettings buildSettings();
[[nodiscard]] BuildReport lastBuild();
// Forgets the builds kept in memory (the disk cache stays).
void ClearMemoryCache();
// Nearest point on the mesh within `maxDistance` of `p`.
bool SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance);
// The straightened path from `from` to `to` (both snapped to the mesh
// nearby): its corners, starting point first and end point last. False, with
// no corners, when either end is off the mesh or `to` cannot be reached.
bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners);

}  // namespace zarn::NavMesh
