#pragma once
// Back-end side of the navigation service, shared by the files of this
// folder only: NavigationService.cpp (the service and the mesh queries),
// NavMeshBuild.cpp (the mesh from the scenes' geometry), NavMeshCache.cpp
// (builds kept in memory and on disk) and NavAgents.cpp (the crowd). Recast
// and Detour stay behind this header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SlotTable.h"
#include "platform/navigation/NavigationService.h"

namespace zarn {

class NavMeshAgent;

namespace nav_detail {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxAgents = 1024;
constexpr float kMaxAgentRadius = 2.0f;
// How far from the mesh a destination or an agent may be and still find it.
inline constexpr float kNearExtents[3] = {2, 4, 2};
inline constexpr float kFarExtents[3] = {50, 50, 50};

// The walkable triangles of the loaded scenes, in world space.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

struct TileBlob {
  int x = 0, y = 0;
  std::vector<unsigned char> data;
};

// A finished mesh: Detour's tile data, ready to install or to cache.
struct Build {
  float orig[3] = {0, 0, 0};
  float tileWidth = 0;
  int tilesX = 0, tilesY = 0;
  std::vector<TileBlob> tiles;
};

inline Vec3 V(const float* p) {
  return {p[0], p[1], p[2]};
}

// A mesh has at most 2^14 tiles (the tile bits of its polygon references);
// an untiled build is one heightfield, of at most this many cells across.
constexpr int kMaxTiles = 1 << 14;
constexpr int kMaxSoloCells = 1 << 15;

// NavMeshBuild.cpp
[[nodiscard]] Geometry CollectGeometry(const SceneSystem& scenes);
[[nodiscard]] std::uint64_t HashOf(const Geometry& g, const NavMesh::BuildSettings& settings);
// Why no mesh can be built of this geometry with these settings, or empty.
[[nodiscard]] std::string TooLarge(const Geometry& g, const NavMesh::BuildSettings& settings);
// Null when TooLarge says why.
[[nodiscard]] std::shared_ptr<Build> BuildAll(const Geometry& g,
                                              const NavMesh::BuildSettings& settings);

// NavMeshCache.cpp: builds by geometry hash, in memory and as files in a
// cache folder (none when the folder is empty).
class BuildCache {
 public:
  [[nodiscard]] std::shared_ptr<const Build> Find(std::uint64_t hash,
                                                  const std::filesystem::path& dir) const;
  // Keeps `build` in memory; a new one (`fresh`) also goes to the folder.
  void Keep(std::uint64_t hash, std::shared_ptr<const Build> build,
            const std::filesystem::path& dir, bool fresh);
  void ClearMemory() { memory_.clear(); }

 private:
  std::map<std::uint64_t, std::shared_ptr<const Build>> memory_;
};

}  // namespace nav_detail

struct NavigationService::Impl {
  NavMesh::BuildSettings settings;
  NavMesh::BuildReport report;
  nav_detail::BuildCache cache;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  bool dirty = false;

  struct Agent {
    NavMeshAgent* agent = nullptr;
    int crowdIndex = -1;
    std::uint64_t tfVersion = ~0ull;
    Vec3 placedAt{0, 0, 0};  // where the agent last put its object
    dtCrowdAgentParams params{};
    bool wantsTarget = false;
    bool stopped = false;
  };
  SlotTable<Agent, int> agents;

  Impl();
  ~Impl() { Release(); }

  // The mesh (NavigationService.cpp).
  void Release();
  // With `whole`, false unless every tile went in.
  bool Install(const nav_detail::Build& b, bool whole);
  void Bake(const SceneSystem& scenes, const std::filesystem::path& cacheDir, bool reuseCache);
  bool Nearest(const Vec3& p, const float* extents, dtPolyRef* ref, float* out) const;

  // The crowd (NavAgents.cpp).
  [[nodiscard]] dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const;
  bool Place(Agent& a, const Vec3& at);
  bool Target(Agent& a);
  void WriteBack(Agent& a, float dt);
  void Update(float dt);
};

}  // namespace zarn
