#include "platform/navigation/NavigationService.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

namespace {
const bool kRegistered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<NavigationService>()); });

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxAgents = 1024;
constexpr float kMaxAgentRadius = 2.0f;
// How far from the mesh a destination or an agent may be and still find it.
const float kNearExtents[3] = {2, 4, 2};
const float kFarExtents[3] = {50, 50, 50};

struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

struct TileBlob {
  int x = 0, y = 0;
  std::vector<unsigned char> data;
};

struct Build {
  float orig[3] = {0, 0, 0};
  float tileWidth = 0;
  int tilesX = 0, tilesY = 0;
  std::vector<TileBlob> tiles;
};

std::uint64_t Fnv(std::uint64_t h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

bool IsWalkableGeometry(const SceneObject& o) {
  if (o.GetComponentInParent<Rigidbody>()) return false;
  for (const auto& c : o.components())
    if (dynamic_cast<const MovesItsObject*>(c.get()) ||
        dynamic_cast<const CharacterController*>(c.get()))
      return false;
  return true;
}

void AddBox(Geometry& g, const SceneObject& o, const BoxCollider& box) {
  const Mat4 m = o.localToWorldMatrix();
  const int base = static_cast<int>(g.verts.size() / 3);
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = box.center + box.size * Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                    (i & 4) ? 0.5f : -0.5f);
    const Vec3 w = Vec3(m * Vec4(local, 1));
    g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
  }
  // Counter-clockwise seen from outside, as Recast expects for up faces.
  static const int kFaces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},
                                    {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                    {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
  const bool mirrored = glm::determinant(Mat4(m)) < 0;
  for (const auto& f : kFaces) {
    g.tris.push_back(base + f[0]);
    g.tris.push_back(base + (mirrored ? f[2] : f[1]));
    g.tris.push_back(base + (mirrored ? f[1] : f[2]));
  }
}

void AddMesh(Geometry& g, const SceneObject& o, const MeshCollider& mesh) {
  const Mat4 m = o.localToWorldMatrix();
  const int base = static_cast<int>(g.verts.size() / 3);
  const int n = static_cast<int>(mesh.vertices.size());
  for (const Vec3& v : mesh.vertices) {
    const Vec3 w = Vec3(m * Vec4(v + mesh.center, 1));
    g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
  }
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // Counter-clockwise seen from the walkable side, as Recast expects.
    g.tris.insert(g.tris.end(), {base + a, base + b, base + c});
  }
}

void Collect(Geometry& g, const SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (IsWalkableGeometry(o))
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && !box->isTrigger)
        AddBox(g, o, *box);
      else if (auto* mesh = dynamic_cast<const MeshCollider*>(c.get()); mesh && !mesh->isTrigger)
        AddMesh(g, o, *mesh);
    }
  for (const SceneObject* child : o.children()) Collect(g, *child);
}

// One tile, as Recast's tiled sample does it. Returns empty data for a tile
// with nothing walkable.
std::vector<unsigned char> BuildTile(const Geometry& g, const std::vector<int>& tris,
                                     const NavMesh::BuildSettings& s, const Build& b, int tx,
                                     int ty) {
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(std::max(s.edgeMaxLength, 0.f) / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  // One mesh for the whole level has no neighbours to overlap.
  const bool solo = s.tileSize <= 0;
  cfg.tileSize = solo ? 0 : s.tileSize;
  cfg.borderSize = solo ? 0 : cfg.walkableRadius + 3;
  cfg.width =
      solo ? static_cast<int>(std::ceil(b.tileWidth / cfg.cs)) : cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.detailSampleDist < 0.9f ? 0 : cfg.cs * s.detailSampleDist;
  cfg.detailSampleMaxError = cfg.ch * s.detailMaxError;
  cfg.bmin[0] = b.orig[0] + tx * b.tileWidth - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = g.bmin[1];
  cfg.bmin[2] = b.orig[2] + ty * b.tileWidth - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = b.orig[0] + (tx + 1) * b.tileWidth + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = g.bmax[1];
  cfg.bmax[2] = b.orig[2] + (ty + 1) * b.tileWidth + cfg.borderSize * cfg.cs;

  std::vector<unsigned char> out;
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  auto cleanup = [&] {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  };
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch)) {
    cleanup();
    return out;
  }
  std::vector<int> local;
  local.reserve(tris.size() * 3);
  for (int t : tris)
    local.insert(local.end(), {g.tris[static_cast<std::size_t>(t) * 3],
                               g.tris[static_cast<std::size_t>(t) * 3 + 1],
                               g.tris[static_cast<std::size_t>(t) * 3 + 2]});
  const int nt = static_cast<int>(tris.size());
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  const int nv = static_cast<int>(g.verts.size() / 3);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, local.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, g.verts.data(), nv, local.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  chf = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    cleanup();
    return out;
  }
  bool regions = false;
  switch (s.partition) {
    case NavMesh::Partition::Watershed:
      regions = rcBuildDistanceField(&ctx, *chf) &&
                rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavMesh::Partition::Monotone:
      regions = rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea,
                                       cfg.mergeRegionArea);
      break;
    case NavMesh::Partition::Layers:
      regions = rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea);
      break;
  }
  if (!regions) {
    cleanup();
    return out;
  }
  cset = rcAllocContourSet();
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      cset->nconts == 0) {
    cleanup();
    return out;
  }
  pmesh = rcAllocPolyMesh();
  dmesh = rcAllocPolyMeshDetail();
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) || pmesh->npolys == 0 ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *dmesh)) {
    cleanup();
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (dtCreateNavMeshData(&p, &data, &size)) {
    out.assign(data, data + size);
    dtFree(data);
  }
  cleanup();
  return out;
}

void WriteCache(const std::filesystem::path& file, const Build& b) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file.string() + ".tmp", std::ios::binary);
  if (!out) return;
  auto put = [&](const void* p, std::size_t n) { out.write(static_cast<const char*>(p), n); };
  const std::uint32_t magic = 0x5a4e4156, count = static_cast<std::uint32_t>(b.tiles.size());
  put(&magic, 4);
  put(b.orig, sizeof b.orig);
  put(&b.tileWidth, 4);
  put(&b.tilesX, 4);
  put(&b.tilesY, 4);
  put(&count, 4);
  for (const auto& t : b.tiles) {
    const std::uint32_t n = static_cast<std::uint32_t>(t.data.size());
    put(&t.x, 4);
    put(&t.y, 4);
    put(&n, 4);
    put(t.data.data(), n);
  }
  out.close();
  std::filesystem::rename(file.string() + ".tmp", file, ec);
}

bool ReadCache(const std::filesystem::path& file, Build& b) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  auto get = [&](void* p, std::size_t n) {
    return static_cast<bool>(in.read(static_cast<char*>(p), static_cast<std::streamsize>(n)));
  };
  std::uint32_t magic = 0, count = 0;
  if (!get(&magic, 4) || magic != 0x5a4e4156) return false;
  if (!get(b.orig, sizeof b.orig) || !get(&b.tileWidth, 4) || !get(&b.tilesX, 4) ||
      !get(&b.tilesY, 4) || !get(&count, 4))
    return false;
  b.tiles.resize(count);
  for (auto& t : b.tiles) {
    std::uint32_t n = 0;
    if (!get(&t.x, 4) || !get(&t.y, 4) || !get(&n, 4) || n > (1u << 28)) return false;
    t.data.resize(n);
    if (!get(t.data.data(), n)) return false;
  }
  return true;
}

Vec3 V(const float* p) {
  return {p[0], p[1], p[2]};
}
}  // namespace

struct NavigationService::Impl {
  NavMesh::BuildSettings settings;
  NavMesh::BuildReport report;
  std::map<std::uint64_t, std::shared_ptr<const Build>> memory;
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
  std::vector<Agent> agents;
  std::vector<int> freeAgents;

  Impl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }
  ~Impl() { Release(); }

  void Release() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    for (auto& a : agents) a.crowdIndex = -1;
  }

  std::uint64_t Hash(const Geometry& g) const {
    std::uint64_t h = 1469598103934665603ull;
    h = Fnv(h, &settings, sizeof settings);
    h = Fnv(h, g.verts.data(), g.verts.size() * sizeof(float));
    h = Fnv(h, g.tris.data(), g.tris.size() * sizeof(int));
    return h;
  }

  std::shared_ptr<Build> BuildAll(const Geometry& g) {
    auto b = std::make_shared<Build>();
    const bool solo = settings.tileSize <= 0;
    const float tw = solo ? std::max({g.bmax[0] - g.bmin[0], g.bmax[2] - g.bmin[2], 0.01f})
                          : settings.tileSize * settings.cellSize;
    b->tileWidth = tw;
    b->orig[0] = g.bmin[0];
    b->orig[1] = g.bmin[1];
    b->orig[2] = g.bmin[2];
    b->tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / tw)));
    b->tilesY = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / tw)));
    // Bin triangles into the tiles they may touch (tile plus border).
    const float border =
        solo ? 0 : (std::ceil(settings.agentRadius / settings.cellSize) + 3) * settings.cellSize;
    const int ntiles = b->tilesX * b->tilesY;
    std::vector<std::vector<int>> bins(static_cast<std::size_t>(ntiles));
    for (std::size_t t = 0; t < g.tris.size() / 3; ++t) {
      float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
      for (int k = 0; k < 3; ++k) {
        const float* v = &g.verts[static_cast<std::size_t>(g.tris[t * 3 + k]) * 3];
        lo[0] = std::min(lo[0], v[0]);
        hi[0] = std::max(hi[0], v[0]);
        lo[1] = std::min(lo[1], v[2]);
        hi[1] = std::max(hi[1], v[2]);
      }
      const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - b->orig[0]) / tw)));
      const int x1 = std::min(b->tilesX - 1, static_cast<int>((hi[0] + border - b->orig[0]) / tw));
      const int y0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - b->orig[2]) / tw)));
      const int y1 = std::min(b->tilesY - 1, static_cast<int>((hi[1] + border - b->orig[2]) / tw));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          bins[static_cast<std::size_t>(y * b->tilesX + x)].push_back(static_cast<int>(t));
    }
    std::vector<std::vector<unsigned char>> results(static_cast<std::size_t>(ntiles));
    std::atomic<int> next{0};
    auto work = [&] {
      for (int i = next++; i < ntiles; i = next++) {
        const auto& bin = bins[static_cast<std::size_t>(i)];
        if (bin.empty()) continue;
        results[static_cast<std::size_t>(i)] =
            BuildTile(g, bin, settings, *b, i % b->tilesX, i / b->tilesX);
      }
    };
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(16, ntiles));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (int i = 0; i < ntiles; ++i)
      if (!results[static_cast<std::size_t>(i)].empty())
        b->tiles.push_back(
            {i % b->tilesX, i / b->tilesX, std::move(results[static_cast<std::size_t>(i)])});
    return b;
  }

  bool Install(const Build& b) {
    Release();
    mesh = dtAllocNavMesh();
    dtNavMeshParams p{};
    rcVcopy(p.orig, b.orig);
    p.tileWidth = b.tileWidth;
    p.tileHeight = b.tileWidth;
    const int tileBits = std::min(
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(b.tilesX * b.tilesY)))), 14);
    p.maxTiles = 1 << tileBits;
    p.maxPolys = 1 << (22 - tileBits);
    if (dtStatusFailed(mesh->init(&p))) return false;
    report.polygons = 0;
    for (const auto& t : b.tiles) {
      auto* data =
          static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
      std::memcpy(data, t.data.data(), t.data.size());
      if (dtStatusFailed(mesh->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0,
                                       nullptr))) {
        dtFree(data);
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
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &oa);
    *crowd->getEditableFilter(0) = filter;
    return true;
  }

  void Bake(const SceneSystem& scenes, const std::filesystem::path& cacheDir, bool reuseCache) {
    const auto start = std::chrono::steady_clock::now();
    dirty = false;
    Geometry g;
    for (const auto& s : scenes.loaded())
      if (s->isLoaded())
        for (const ObjectRef& r : s->GetRootGameObjects())
          if (SceneObject* o = r.get()) Collect(g, *o);
    report = {};
    report.triangles = static_cast<int>(g.tris.size() / 3);
    if (g.tris.empty()) {
      Release();
      return;
    }
    rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), g.bmin, g.bmax);
    const std::uint64_t hash = Hash(g);
    report.geometryHash = hash;
    std::shared_ptr<const Build> build;
    if (auto it = memory.find(hash); reuseCache && it != memory.end()) build = it->second;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    const auto file = cacheDir / name;
    if (reuseCache && !build && !cacheDir.empty()) {
      auto b = std::make_shared<Build>();
      if (ReadCache(file, *b)) build = b;
    }
    report.cached = build != nullptr;
    if (!build) {
      build = BuildAll(g);
      if (!cacheDir.empty()) WriteCache(file, *build);
    }
    memory[hash] = build;
    if (!Install(*build)) log::Error("navigation mesh could not be set up");
    for (auto& a : agents) a.crowdIndex = -1;  // re-placed at the next update
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  bool Nearest(const Vec3& p, const float* extents, dtPolyRef* ref, float* out) const {
    if (!query) return false;
    const float pos[3] = {p.x, p.y, p.z};
    *ref = 0;
    return dtStatusSucceed(query->findNearestPoly(pos, extents, &filter, ref, out)) && *ref;
  }

  dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const {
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

  bool Place(Agent& a, const Vec3& at) {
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
    if (a.crowdIndex >= 0 && a.wantsTarget) Target(a);
    return a.crowdIndex >= 0;
  }

  bool Target(Agent& a) {
    NavMeshAgent& na = *a.agent;
    dtPolyRef ref;
    float pt[3];
    if (!Nearest(na.destination_, kNearExtents, &ref, pt) &&
        !Nearest(na.destination_, kFarExtents, &ref, pt))
      return false;
    if (a.crowdIndex >= 0) crowd->requestMoveTarget(a.crowdIndex, ref, pt);
    return true;
  }

  void WriteBack(Agent& a, float dt) {
    NavMeshAgent& na = *a.agent;
    const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
    SceneObject& o = na.gameObject();
    const Vec3 pos = V(ca->npos);
    na.velocity_ = V(ca->vel);
    if (na.updatePosition) o.SetPosition(pos + Vec3(0, na.baseOffset, 0));
    const Vec3 flat(na.velocity_.x, 0, na.velocity_.z);
    if (na.updateRotation && glm::length(flat) > 0.05f && dt > 0) {
      const Quat want = LookRotation(glm::normalize(flat));
      const Quat have = o.rotation();
      const float angle =
          glm::degrees(2 * std::acos(std::min(1.f, std::fabs(glm::dot(have, want)))));
      const float step = na.angularSpeed * dt;
      o.SetRotation(angle <= step || angle < 1e-3f ? want : Slerp(have, want, step / angle));
    }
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
    if (na.hasPath_ && remaining <= std::max(na.stoppingDistance, 0.01f) &&
        ca->targetState == DT_CROWDAGENT_TARGET_VALID && ca->ncorners <= 1 &&
        na.stoppingDistance > 0) {
      crowd->resetMoveTarget(a.crowdIndex);
      a.wantsTarget = false;
    }
  }

  void Update(float dt) {
    if (!crowd || agents.empty()) return;
    for (Agent& a : agents) {
      if (!a.agent) continue;
      NavMeshAgent& na = *a.agent;
      SceneObject& o = na.gameObject();
      if (a.crowdIndex >= 0 && o.transformVersion() != a.tfVersion) {
        // A script that only turned the object (an alien facing its target)
        // leaves the agent where it walks.
        const Vec3 d = o.position() - a.placedAt;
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
};

NavigationService::NavigationService() : impl_(std::make_unique<Impl>()) {}
NavigationService::~NavigationService() = default;

NavigationService* NavigationService::tryCurrent() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<NavigationService>() : nullptr;
}

void NavigationService::Bake(bool reuseCache) {
  Engine& e = Engine::current();
  impl_->Bake(e.scenes(), Prefs::DataDir(e.config().dataDir) / "navcache", reuseCache);
}

void NavigationService::SetBuildSettings(const NavMesh::BuildSettings& s) {
  impl_->settings = s;
}
const NavMesh::BuildSettings& NavigationService::buildSettings() const {
  return impl_->settings;
}
NavMesh::BuildReport NavigationService::lastBuild() const {
  return impl_->report;
}
void NavigationService::ClearMemoryCache() {
  impl_->memory.clear();
}

bool NavigationService::SamplePosition(const Vec3& p, Vec3* onMesh, float maxDistance) {
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref;
  float pt[3];
  if (!impl_->Nearest(p, ext, &ref, pt)) return false;
  const Vec3 found = V(pt);
  if (glm::length(found - p) > maxDistance) return false;
  if (onMesh) *onMesh = found;
  return true;
}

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

void NavigationService::AddAgent(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.slot_ >= 0) return;
  int slot;
  if (!m.freeAgents.empty()) {
    slot = m.freeAgents.back();
    m.freeAgents.pop_back();
  } else {
    slot = static_cast<int>(m.agents.size());
    m.agents.emplace_back();
  }
  m.agents[static_cast<std::size_t>(slot)] = Impl::Agent{};
  m.agents[static_cast<std::size_t>(slot)].agent = &a;
  a.slot_ = slot;
  m.Place(m.agents[static_cast<std::size_t>(slot)],
          a.gameObject().position() - Vec3(0, a.baseOffset, 0));
}

void NavigationService::RemoveAgent(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.slot_ < 0) return;
  auto& slot = m.agents[static_cast<std::size_t>(a.slot_)];
  if (slot.crowdIndex >= 0 && m.crowd) m.crowd->removeAgent(slot.crowdIndex);
  slot = Impl::Agent{};
  m.freeAgents.push_back(a.slot_);
  a.slot_ = -1;
  a.onMesh_ = false;
  a.hasPath_ = false;
  a.velocity_ = Vec3(0);
}

bool NavigationService::SetDestination(NavMeshAgent& a, const Vec3& target) {
  Impl& m = *impl_;
  a.destination_ = target;
  if (a.slot_ < 0) return false;
  auto& slot = m.agents[static_cast<std::size_t>(a.slot_)];
  slot.wantsTarget = true;
  a.hasPath_ = true;
  if (slot.crowdIndex < 0) return m.crowd != nullptr;
  return m.Target(slot);
}

bool NavigationService::Warp(NavMeshAgent& a, const Vec3& position) {
  Impl& m = *impl_;
  if (a.slot_ < 0) return false;
  auto& slot = m.agents[static_cast<std::size_t>(a.slot_)];
  if (!m.Place(slot, position)) return false;
  m.WriteBack(slot, 0);
  return true;
}

void NavigationService::ResetPath(NavMeshAgent& a) {
  Impl& m = *impl_;
  a.hasPath_ = false;
  a.remaining_ = 0;
  if (a.slot_ < 0) return;
  auto& slot = m.agents[static_cast<std::size_t>(a.slot_)];
  slot.wantsTarget = false;
  if (slot.crowdIndex >= 0) m.crowd->resetMoveTarget(slot.crowdIndex);
}

void NavigationService::UpdateAgents(float dt) {
  impl_->Update(dt);
}

void NavigationService::OnFrameStart() {
  if (impl_->dirty) Bake();
}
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
    if (corners) corners->clear();
    return false;
  }
  return n->CalculatePath(from, to, corners);
}
}  // namespace NavMesh

}  // namespace zarn
