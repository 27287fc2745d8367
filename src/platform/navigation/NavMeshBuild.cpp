// The navigation mesh from the scenes' static walkable geometry: box and
// mesh colliders of objects without a body, mover or agent, cut into tiles
// and built by Recast in parallel.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/Hash.h"
#include "platform/core/Value.h"
#include "platform/navigation/NavigationImpl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zarn::nav_detail {

namespace {
// Turns the collider shapes of the loaded scenes into tile data that Detour can load.
// CollectGeometry walks the object trees and appends world-space triangles to one Geometry, whose
// vertex and index arrays every later step only reads. HashOf makes a key from those arrays and
// the settings, and TooLarge rejects sizes that BuildAll could not handle. BuildAll then sorts the
// triangles into tiles and lets several threads run BuildTile, each call with its own Recast
// objects, before it gathers the tiles that came out non-empty.
bool IsWalkableGeometry(const SceneObject& o) {
  if (o.GetComponentInParent<Rigidbody>()) return false;
  // These are looked for on the object itself and not on its parents. Their enabled state is not
  // asked, so a switched-off mover still keeps its object out of the mesh.
  for (const auto& c : o.components())
    if (dynamic_cast<const MovesItsObject*>(c.get()) ||
        dynamic_cast<const CharacterController*>(c.get()))
      return false;
  return true;
}

void AddBox(Geometry& g, const SceneObject& o, const BoxCollider& box) {
  const Mat4 m = o.localToWorldMatrix();
  // Taken before this box adds its corners, so that its indices start after what is already there:
  // 24 floats in verts make the base 8.
  const int base = static_cast<int>(g.verts.size() / 3);
  // The three bits of i pick the side on x, y and z. Corner 5 is binary 101, so it lies at +0.5,
  // -0.5, +0.5 of the size. The face table below depends on this numbering.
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
  // A negative determinant means the scale mirrors the box, which reverses the winding of each
  // face. Swapping two corners turns it back; otherwise the top would count as facing down and not
  // be walkable.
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
  // The bound drops an incomplete triple at the end: seven indices give two triangles.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // Checked while the indices still count from this mesh's own first vertex. Once base is added,
    // a wrong index could point into another object's vertices.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // Counter-clockwise seen from the walkable side, as Recast expects.
    g.tris.insert(g.tris.end(), {base + a, base + b, base + c});
  }
}

// An inactive object ends the walk for its whole subtree. One that is merely not walkable adds
// nothing itself, but its children are still visited and judged on their own.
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
  // The false turns off Recast's logging and timers. The context is local, so tiles built at the
  // same time share none.
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Recast counts in cells, and the rounding goes against the agent: height and radius up, climb
  // down. With cells 0.25 wide and 0.2 high, a radius of 0.45 becomes 2 cells and a climb of 0.9
  // becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // A length of 0 or less becomes 0, which tells Recast not to split long edges.
  cfg.maxEdgeLen = static_cast<int>(std::max(s.edgeMaxLength, 0.f) / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square and Recast wants its area in cells, so 8 becomes 64.
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  // Detour refuses tile data with more vertices per polygon than its own constant, and a polygon
  // needs at least 3.
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  // One mesh for the whole level has no neighbours to overlap.
  const bool solo = s.tileSize <= 0;
  cfg.tileSize = solo ? 0 : s.tileSize;
  // The border lets a tile see the geometry around it, so that erosion and regions at its edge fit
  // the neighbour's. BuildAll works out the same width when it sorts triangles; change both
  // together.
  cfg.borderSize = solo ? 0 : cfg.walkableRadius + 3;
  cfg.width =
      solo ? static_cast<int>(std::ceil(b.tileWidth / cfg.cs)) : cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // A distance of 0 switches off height sampling inside the polygons.
  cfg.detailSampleDist = s.detailSampleDist < 0.9f ? 0 : cfg.cs * s.detailSampleDist;
  cfg.detailSampleMaxError = cfg.ch * s.detailMaxError;
  // The bounds take in the border and must agree with the grid width. With 64 cells of 0.25, a
  // tile is 16 wide; tile 1 with a border of 5 runs from 14.75 to 33.25 past the origin, which is
  // 18.5, or 74 cells.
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
  // Captures the pointers by reference, so one call frees whatever has been allocated by then;
  // those still null are passed over. Each return below has to call it first.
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
  // Only the index triples are gathered per tile. They still refer to the vertex array of the
  // whole level, which is why nv counts all vertices.
  std::vector<int> local;
  local.reserve(tris.size() * 3);
  for (int t : tris)
    local.insert(local.end(), {g.tris[static_cast<std::size_t>(t) * 3],
                               g.tris[static_cast<std::size_t>(t) * 3 + 1],
                               g.tris[static_cast<std::size_t>(t) * 3 + 2]});
  const int nt = static_cast<int>(tris.size());
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  const int nv = static_cast<int>(g.verts.size() / 3);
  // Triangles steeper than the slope limit keep area 0. They are still rasterized, so they block
  // the way without being walkable.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, local.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, g.verts.data(), nv, local.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  // The filters change the walkable marks of the spans, so they run after all triangles are in and
  // before the compact heightfield, which takes over walkable spans only.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  chf = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    cleanup();
    return out;
  }
  // Stays false when a step fails or the partition matches no case, and the tile then comes out
  // empty.
  bool regions = false;
  switch (s.partition) {
    case NavMesh::Partition::Watershed:
      // The watershed partition reads the distance field, so that has to be built first; the other
      // two do without it.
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
  // Recast leaves the flags at zero. The service's query filter accepts only polygons with
  // kWalkFlag, so without this loop no path would be found.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  dtNavMeshCreateParams p{};
  // The parameters only borrow the arrays of pmesh and dmesh, so cleanup must wait until the tile
  // data is created.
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
  // Detour wants these three in world units, not in the cell counts that cfg holds.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Recast has already taken the border off these bounds, so they are the tile's own and not those
  // in cfg.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (dtCreateNavMeshData(&p, &data, &size)) {
    // Copied into the vector because Detour allocated the block and it has to go back through
    // dtFree.
    out.assign(data, data + size);
    dtFree(data);
  }
  cleanup();
  return out;
}
}  // namespace

Geometry CollectGeometry(const SceneSystem& scenes) {
  Geometry g;
  for (const auto& s : scenes.loaded())
    if (s->isLoaded())
      for (const ObjectRef& r : s->GetRootGameObjects())
        if (SceneObject* o = r.get()) Collect(g, *o);
  // rcCalcBounds reads the first vertex without asking whether there is one. With no triangles the
  // bounds stay zero.
  if (!g.tris.empty())
    rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), g.bmin, g.bmax);
  return g;
}

// Settings go in as raw bytes, so BuildSettings must stay a plain struct: a string or pointer in
// it would hash an address. Vertex order counts too, so the same objects visited in another order
// give another key.
std::uint64_t HashOf(const Geometry& g, const NavMesh::BuildSettings& settings) {
  std::uint64_t h = fnv::kOffset64;
  h = fnv::Add(h, &settings, sizeof settings);
  h = fnv::Add(h, g.verts.data(), g.verts.size() * sizeof(float));
  h = fnv::Add(h, g.tris.data(), g.tris.size() * sizeof(int));
  return h;
}

std::string TooLarge(const Geometry& g, const NavMesh::BuildSettings& settings) {
  const double x = static_cast<double>(g.bmax[0]) - g.bmin[0];
  const double z = static_cast<double>(g.bmax[2]) - g.bmin[2];
  const bool solo = settings.tileSize <= 0;
  const double cells = std::max(x, z) / settings.cellSize;
  const double tile = solo ? 0 : static_cast<double>(settings.tileSize) * settings.cellSize;
  // Each axis counts at least one tile, even when the geometry is flat along it. With tiles of 16,
  // an area of 100 by 60 needs 7 times 4, or 28.
  const double tiles =
      solo ? 1 : std::max(1.0, std::ceil(x / tile)) * std::max(1.0, std::ceil(z / tile));
  // Written as a negated comparison so that NaN is refused as well.
  if (!(settings.cellSize > 0) || !(settings.cellHeight > 0))
    return "the cell size and height must be above 0";
  if (solo ? !(cells <= kMaxSoloCells) : !(tiles <= kMaxTiles))
    return "the walkable geometry spans " + FormatNumber(x) + " by " + FormatNumber(z) +
           " m, more than one mesh holds (" +
           (solo ? std::to_string(kMaxSoloCells) + " cells across untiled"
                 : std::to_string(kMaxTiles) + " tiles") +
           ")";
  return {};
}

std::shared_ptr<Build> BuildAll(const Geometry& g, const NavMesh::BuildSettings& settings) {
  if (!TooLarge(g, settings).empty()) return nullptr;
  auto b = std::make_shared<Build>();
  const bool solo = settings.tileSize <= 0;
  // An untiled build is one square as long as the longer side. The 0.01 keeps the width above
  // zero, since it is divided by below.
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
  // A triangle goes into each tile whose bordered area its bounding box meets. With tiles of 16
  // and a border of 1.25, one from x 17 to 18 past the origin goes into tile 1 and also tile 0,
  // because 17 - 1.25 is below 16.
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
    // The atomic counter hands each tile to one thread. Each writes only its own element of
    // results, which was sized beforehand, so no lock is needed.
    for (int i = next++; i < ntiles; i = next++) {
      const auto& bin = bins[static_cast<std::size_t>(i)];
      if (bin.empty()) continue;
      results[static_cast<std::size_t>(i)] =
          BuildTile(g, bin, settings, *b, i % b->tilesX, i / b->tilesX);
    }
  };
  // hardware_concurrency may return 0, which the clamp raises to 1. The calling thread works too,
  // so the pool holds one fewer.
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(16, ntiles));
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Gathered by tile index after the joins, so the order of the tiles does not depend on which
  // thread finished first.
  for (int i = 0; i < ntiles; ++i)
    if (!results[static_cast<std::size_t>(i)].empty())
      b->tiles.push_back(
          {i % b->tilesX, i / b->tilesX, std::move(results[static_cast<std::size_t>(i)])});
  return b;
}

}  // namespace zarn::nav_detail
