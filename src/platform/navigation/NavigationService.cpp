// The navigation service: baking the mesh when scenes change, installing a
// build, and the path queries. Building, caching and the agents live in the
// NavMesh*.cpp and NavAgents.cpp files beside it.
#include "platform/navigation/NavigationService.h"

#include <DetourCommon.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/navigation/NavigationImpl.h"

namespace zarn {

using namespace nav_detail;

namespace {
// Keeps one navigation mesh in step with the loaded scenes and answers path questions on it. Scene
// events only set a dirty flag; the next frame hook bakes, so several changes cost one build.
// Impl::Bake takes a build from the cache or makes one, and Install turns it into the Detour mesh,
// query and crowd that the rest uses. Position and path queries both go through Nearest, which
// fails while there is no query object. The free functions at the end pass calls on to the current
// engine's service. The constant here exists for its initializer, which registers the service at
// start-up.
const bool kRegistered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<NavigationService>()); });
}  // namespace

NavigationService::Impl::Impl() {
  filter.setIncludeFlags(kWalkFlag);
  filter.setExcludeFlags(0);
}

void NavigationService::Impl::Release() {
  // The crowd and the query hold pointers to the mesh, so they go first. The pointers are then
  // cleared, which makes a second call harmless and lets Nearest see that nothing is installed.
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  mesh = nullptr;
  // The indices belonged to the crowd just freed.
  for (auto& a : agents) a.crowdIndex = -1;
}

// The old mesh goes first, so a failure does not bring it back. Query and crowd are made last and
// stay null after a false return, which makes the queries fail rather than use a half-filled mesh.
bool NavigationService::Impl::Install(const Build& b, bool whole) {
  Release();
  mesh = dtAllocNavMesh();
  dtNavMeshParams p{};
  rcVcopy(p.orig, b.orig);
  p.tileWidth = b.tileWidth;
  p.tileHeight = b.tileWidth;
  // Detour's 32-bit polygon references leave 22 bits for tile and polygon together, so more tiles
  // mean fewer polygons in each. A grid of 6 by 5 rounds up from 30 to 32 tiles, or 5 bits, and
  // leaves 17 bits, or 131072 polygons per tile.
  const int tileBits = std::min(
      static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(b.tilesX * b.tilesY)))), 14);
  p.maxTiles = 1 << tileBits;
  p.maxPolys = 1 << (22 - tileBits);
  if (dtStatusFailed(mesh->init(&p))) return false;
  report.polygons = 0;
  for (const auto& t : b.tiles) {
    // Detour writes into tile data and, with DT_TILE_FREE_DATA, frees it later. It gets a copy, so
    // the build stays unchanged for the cache.
    auto* data =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
    std::memcpy(data, t.data.data(), t.data.size());
    if (dtStatusFailed(
            mesh->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      // Ownership passes to the mesh only when addTile succeeds; after a failure the copy is still
      // ours to free.
      dtFree(data);
      if (whole) return false;
      continue;
    }
    const auto* header = reinterpret_cast<const dtMeshHeader*>(t.data.data());
    report.polygons += header->polyCount;
  }
  report.tiles = static_cast<int>(b.tiles.size());
  query = dtAllocNavMeshQuery();
  // Enough search nodes for a path across a large tiled level.
  query->init(mesh, 8192);
  crowd = dtAllocCrowd();
  crowd->init(kMaxAgents, kMaxAgentRadius, mesh);
  // The getter gives read-only access, so the set is copied, changed and written back. This has to
  // follow init, which fills in the defaults.
  dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &oa);
  *crowd->getEditableFilter(0) = filter;
  return true;
}

void NavigationService::Impl::Bake(const SceneSystem& scenes, const std::filesystem::path& cacheDir,
                                   bool reuseCache) {
  const auto start = std::chrono::steady_clock::now();
  // Cleared before the early returns below; otherwise a level without walkable geometry would be
  // baked again every frame.
  dirty = false;
  const Geometry g = CollectGeometry(scenes);
  // Reset before Install, which fills in the tile and polygon counts.
  report = {};
  report.triangles = static_cast<int>(g.tris.size() / 3);
  // Nothing to walk on: the previous mesh is dropped too, so queries fail instead of answering for
  // scenes that are gone.
  if (g.tris.empty()) {
    Release();
    return;
  }
  const std::uint64_t hash = HashOf(g, settings);
  report.geometryHash = hash;
  std::shared_ptr<const Build> build = reuseCache ? cache.Find(hash, cacheDir) : nullptr;
  // A kept mesh that Detour will not take whole is built again, not used in part.
  if (build && !Install(*build, /*whole=*/true)) {
    log::Info("navigation mesh from the cache could not be set up: building it again");
    build = nullptr;
  }
  // Also false when a cached mesh was found but could not be installed, so Keep below writes the
  // new build over that file.
  report.cached = build != nullptr;
  if (!build) {
    build = BuildAll(g, settings);
    if (!build) {
      log::Error("navigation mesh not built: " + TooLarge(g, settings));
      Release();
      return;
    }
    if (!Install(*build, /*whole=*/false)) log::Error("navigation mesh could not be set up");
  }
  // A build that came from the folder is put in memory as well, without writing its file again.
  cache.Keep(hash, build, cacheDir, !report.cached);
  for (auto& a : agents) a.crowdIndex = -1;  // re-placed at the next update
  report.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The extents are half sizes of a search box around p. Detour reports success even when the box
// holds no polygon and leaves the reference at 0, so both are checked. On false, out may be unset.
bool NavigationService::Impl::Nearest(const Vec3& p, const float* extents, dtPolyRef* ref,
                                      float* out) const {
  if (!query) return false;
  const float pos[3] = {p.x, p.y, p.z};
  *ref = 0;
  return dtStatusSucceed(query->findNearestPoly(pos, extents, &filter, ref, out)) && *ref;
}

NavigationService::NavigationService() : impl_(std::make_unique<Impl>()) {}
NavigationService::~NavigationService() = default;

NavigationService* NavigationService::tryCurrent() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<NavigationService>() : nullptr;
}

void NavigationService::Bake(bool reuseCache) {
  Engine& e = Engine::current();
  const std::filesystem::path& shared = e.config().navCacheDir;
  impl_->Bake(e.scenes(), shared.empty() ? Prefs::DataDir(e.config().dataDir) / "navcache" : shared,
              reuseCache);
}

// Takes effect at the next bake; it does not start one or mark the mesh dirty.
void NavigationService::SetBuildSettings(const NavMesh::BuildSettings& s) {
  impl_->settings = s;
}
const NavMesh::BuildSettings& NavigationService::buildSettings() const {
  return impl_->settings;
}
NavMesh::BuildReport NavigationService::lastBuild() const {
  return impl_->report;
}
// Files in the cache folder stay, so the next bake may still load one instead of building.
void NavigationService::ClearMemoryCache() {
  impl_->cache.ClearMemory();
}

bool NavigationService::SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance) {
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref;
  float pt[3];
  if (!impl_->Nearest(p, ext, &ref, pt)) return false;
  const Vec3 found = V(pt);
  // The search covers a box, whose corners lie farther off than its sides: for a distance of 2 a
  // corner is about 3.46 away. This check cuts the box down to a sphere.
  if (glm::length(found - p) > maxDistance) return false;
  if (onMesh) *onMesh = found;
  return true;
}

// The corners are cleared up front, so the list is empty after every failure. It may be null when
// only the yes or no matters.
bool NavigationService::CalculatePath(const Vec3& from, const Vec3& to,
                                      std::vector<Vec3>* corners) {
  Impl& m = *impl_;
  if (corners) corners->clear();
  dtPolyRef startRef, endRef;
  float start[3], end[3];
  if (!m.Nearest(from, kNearExtents, &startRef, start) ||
      !m.Nearest(to, kNearExtents, &endRef, end))
    return false;
  constexpr int kMaxPolys = 1024;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  const dtStatus status =
      m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &npolys, kMaxPolys);
  // A partial path stops short of the goal: no way there.
  if (dtStatusFailed(status) || npolys == 0 || polys[npolys - 1] != endRef) return false;
  constexpr int kMaxCorners = 256;
  float straight[kMaxCorners * 3];
  int ncorners = 0;
  // The polygons are only a corridor; this step pulls the path tight through it and leaves the
  // points where it turns, with both ends.
  if (dtStatusFailed(m.query->findStraightPath(start, end, polys, npolys, straight, nullptr,
                                               nullptr, &ncorners, kMaxCorners)) ||
      ncorners == 0)
    return false;
  if (corners) {
    corners->reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) corners->push_back(V(&straight[i * 3]));
  }
  return true;
}

void NavigationService::OnFrameStart() {
  if (impl_->dirty) Bake();
}
// Bakes before the agents move, so a scene change during this frame's update does not leave them
// walking on the old mesh.
void NavigationService::OnAfterUpdate() {
  if (impl_->dirty) Bake();
  impl_->Update(Engine::current().time().deltaTime);
}
void NavigationService::OnSceneLoaded(Scene&) {
  impl_->dirty = true;
}
void NavigationService::OnSceneUnloading(Scene&) {
  impl_->dirty = true;
}

// ---- the game's functions ----
namespace NavMesh {
void Bake(bool reuseCache) {
  if (auto* n = NavigationService::tryCurrent()) n->Bake(reuseCache);
}
void SetBuildSettings(const BuildSettings& s) {
  if (auto* n = NavigationService::tryCurrent()) n->SetBuildSettings(s);
}
// Without a service the caller gets default settings, just as lastBuild gives an empty report.
BuildSettings buildSettings() {
  auto* n = NavigationService::tryCurrent();
  return n ? n->buildSettings() : BuildSettings{};
}
BuildReport lastBuild() {
  auto* n = NavigationService::tryCurrent();
  return n ? n->lastBuild() : BuildReport{};
}
void ClearMemoryCache() {
  if (auto* n = NavigationService::tryCurrent()) n->ClearMemoryCache();
}
bool SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance) {
  auto* n = NavigationService::tryCurrent();
  return n && n->SamplePosition(p, onMesh, maxDistance);
}
bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) {
  auto* n = NavigationService::tryCurrent();
  if (!n) {
    // Keeps the promise of the service's own method that a failed call leaves no old corners
    // behind.
    if (corners) corners->clear();
    return false;
  }
  return n->CalculatePath(from, to, corners);
}
}  // namespace NavMesh

}  // namespace zarn
