// agents: 200 agents on a 500 m square of ground with nine block obstacles,
// each walking straightened mesh paths to random goals at 3 m/s with no
// avoidance. Reports the mesh build and the time of a single path query, and
// checks every path against the obstacles' footprints.
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_NAVIGATION
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Harness.h"
#include "WorkloadWalkers.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace zarn::bench {
namespace {

constexpr float kHalfSquare = 250;
constexpr float kObstacleSize = 20;
constexpr float kObstacleHeight = 4;
constexpr float kGoalClearance = 1;  // goals this close to a footprint are redrawn
constexpr float kSpeed = 3;
constexpr float kSnapDistance = 2;

struct Footprint {
  Vec2 min, max;
};

float DistanceToFootprint(const Footprint& f, Vec2 p) {
  const Vec2 q = glm::clamp(p, f.min, f.max);
  return glm::length(p - q);
}

NavMesh::BuildSettings WorkloadSettings() {
  NavMesh::BuildSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  s.agentHeight = 2.0f;
  s.agentRadius = 0.6f;
  s.agentClimb = 0.9f;
  s.agentSlope = 45;
  s.regionMinSize = 8;
  s.regionMergeSize = 20;
  s.edgeMaxLength = 12;
  s.edgeMaxError = 1.3f;
  s.vertsPerPoly = 6;
  s.detailSampleDist = 6;
  s.detailMaxError = 1;
  s.partition = NavMesh::Partition::Watershed;
  // Tiles of 256 cells (76.8 m) build on every core; one mesh for the whole
  // square takes ten times as long to build for no faster a query.
  s.tileSize = 256;
  return s;
}

}  // namespace

Report RunAgents(const WorkloadArgs& args) {
  BenchEngine bench;
  Engine& engine = bench.engine();
  Rng rng;
  WorkMeter work;

  const auto setupStart = Clock::now();
  SceneObject& ground = engine.CreateObject("Ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {2 * kHalfSquare, 1, 2 * kHalfSquare};
  std::vector<Footprint> footprints;
  for (float x : {-150.f, 0.f, 150.f})
    for (float z : {-150.f, 0.f, 150.f}) {
      SceneObject& o = engine.CreateObject("Obstacle");
      o.SetPosition({x, kObstacleHeight / 2, z});
      o.AddComponent<BoxCollider>().size = {kObstacleSize, kObstacleHeight, kObstacleSize};
      const Vec2 half(kObstacleSize / 2);
      footprints.push_back({Vec2(x, z) - half, Vec2(x, z) + half});
    }
  const NavMesh::BuildSettings settings = WorkloadSettings();
  NavMesh::SetBuildSettings(settings);
  NavMesh::Bake(/*reuseCache=*/false);
  const NavMesh::BuildReport build = NavMesh::lastBuild();

  long snapFailures = 0;
  auto pickPoint = [&]() -> Vec3 {
    for (;;) {
      const Vec2 p = rng.InSquare(kHalfSquare);
      const bool near = std::any_of(footprints.begin(), footprints.end(), [&](const Footprint& f) {
        return DistanceToFootprint(f, p) <= kGoalClearance;
      });
      if (near) continue;
      Vec3 snapped;
      if (NavMesh::SamplePosition({p.x, 0, p.y}, &snapped, kSnapDistance)) return snapped;
      ++snapFailures;
      return {p.x, 0, p.y};  // the path query will report it
    }
  };

  SceneObject& walkersObject = engine.CreateObject("Walkers");
  auto& walkers = walkersObject.AddComponent<WorkloadWalkers>();
  walkers.speed = kSpeed;
  walkers.work = &work;
  walkers.pickGoal = pickPoint;
  SceneObject& agentsRoot = engine.CreateObject("Agents");
  for (int i = 0; i < args.n; ++i) {
    SceneObject& o = engine.CreateObject("Agent" + std::to_string(i), nullptr, &agentsRoot);
    WorkloadWalkers::Walker w;
    w.object = &o;
    w.position = pickPoint();
    o.SetPosition(w.position);
    walkers.walkers.push_back(std::move(w));
  }
  Report r;
  r.workload = "agents";
  r.n = args.n;
  r.setupMs = MicrosSince(setupStart) / 1000;

  double walkedBefore = 0;
  RunOptions options;
  options.measuredFrames = args.frames;
  options.work = &work;
  options.afterWarmup = [&] { walkedBefore = walkers.walked; };
  r.times = StepFrames(bench, options);

  long crossing = 0, segments = 0;
  for (const auto& path : walkers.paths)
    for (std::size_t i = 1; i < path.size(); ++i) {
      ++segments;
      const Vec2 p(path[i - 1].x, path[i - 1].z), q(path[i].x, path[i].z);
      for (const Footprint& f : footprints)
        if (SegmentCrossesRect(p, q, f.min, f.max)) {
          ++crossing;
          break;
        }
    }
  // Every agent walks the whole measured time but for the rest of the frame
  // in which it reaches its goal.
  const double walked = walkers.walked - walkedBefore;
  const double expected =
      static_cast<double>(args.n) * kSpeed * options.measuredFrames * kFrameSeconds;
  const double queryMedian = Stats::Of(walkers.queryUs).median;
  const bool ok = build.polygons > 0 && walkers.failedQueries == 0 && snapFailures == 0 &&
                  crossing == 0 && walked >= 0.99 * expected && walked <= expected * 1.0001;
  r.checks = Json{{"navmesh_build_ms", Round(build.milliseconds)},
                  {"navmesh_tiles", build.tiles},
                  {"navmesh_polygons", build.polygons},
                  {"navmesh_cached", build.cached},
                  {"queries", walkers.queries},
                  {"failed_queries", walkers.failedQueries},
                  {"snap_failures", snapFailures},
                  {"path_query_us_median", Round(queryMedian)},
                  {"path_query_us_p90", Round(Stats::Of(walkers.queryUs).p90)},
                  {"path_segments", segments},
                  {"crossing_paths", crossing},
                  {"walked_m", Round(walked, 1)},
                  {"expected_walk_m", Round(expected, 1)}};
  r.checksPassed = ok;
  return r;
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_NAVIGATION
