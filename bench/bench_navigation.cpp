// Cost of navigation: building the mesh of a large graybox level, loading it
// again from the cache, and moving a crowd of agents for one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/ContentDir.h"
#include "platform/core/Core.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace zarn {
namespace {

// Shared by the graybox benchmarks, so a mesh cached on disk by one can still be there for the
// next.
const std::filesystem::path kNavData = std::filesystem::temp_directory_path() / "zarn-bench-nav";

EngineConfig NavBenchConfig() {
  EngineConfig c;
  c.contentDir = std::filesystem::temp_directory_path() / "zarn-bench-none";
  c.dataDir = kNavData;
  c.loadBaseScene = false;
  return c;
}

// 500 m x 500 m: a ground slab and 1,500 blocks from crates to buildings.
void GrayboxLevel(Engine& engine) {
  // The fixed seed gives every benchmark the same level. The order of the draws is part of that:
  // adding or moving one changes all the blocks after it.
  std::mt19937 rng(3);
  SceneObject& ground = engine.CreateObject("Ground");
  // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0, where the blocks stand.
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {500, 1, 500};
  std::uniform_real_distribution<float> pos(-245, 245), size(1, 12), height(0.3f, 8), yaw(0, 90);
  for (int i = 0; i < 1500; ++i) {
    SceneObject& o = engine.CreateObject("Block");
    // Drawn once because both the position and the size need it: a block 8 m high is centred at y
    // = 4 and reaches from 0 to 8.
    const float h = height(rng);
    o.SetPosition({pos(rng), h / 2, pos(rng)});
    o.SetEulerAngles({0, yaw(rng), 0});
    o.AddComponent<BoxCollider>().size = {size(rng), h, size(rng)};
  }
}

void BM_NavMeshBuild500x500(benchmark::State& state) {
  Engine engine(NavBenchConfig());
  GrayboxLevel(engine);
  for (auto _ : state) {
    state.PauseTiming();
    // Both the disk and the memory cache have to go before each Bake, or a later iteration could
    // time a load instead of a build. The clearing itself is kept off the clock.
    std::filesystem::remove_all(kNavData / "navcache");
    NavMesh::ClearMemoryCache();
    state.ResumeTiming();
    NavMesh::Bake();
  }
  state.counters["tiles"] = NavMesh::lastBuild().tiles;
  state.counters["polygons"] = NavMesh::lastBuild().polygons;
}
BENCHMARK(BM_NavMeshBuild500x500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavMeshCachedLoad500x500(benchmark::State& state) {
  Engine engine(NavBenchConfig());
  GrayboxLevel(engine);
  // Runs before timing starts, so neither variant pays for the first build.
  NavMesh::Bake();  // fills the disk cache
  const bool fromDisk = state.range(0) != 0;
  for (auto _ : state) {
    // Dropping the memory copy leaves the disk as the source. This call is inside the timed part,
    // unlike in the build benchmark.
    if (fromDisk) NavMesh::ClearMemoryCache();
    NavMesh::Bake();
  }
  state.SetLabel(fromDisk ? "from disk" : "from memory");
  // Reports whether the last Bake came from a cache, as a check on what was measured.
  state.counters["cached"] = NavMesh::lastBuild().cached;
}
BENCHMARK(BM_NavMeshCachedLoad500x500)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_200AgentsOneFrame(benchmark::State& state) {
  Engine engine(NavBenchConfig());
  GrayboxLevel(engine);
  NavMesh::Bake();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-60, 60);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = engine.CreateObject("Alien");
    o.SetPosition({pos(rng), 0, pos(rng)});
    auto& a = o.AddComponent<NavMeshAgent>();
    a.speed = 3.5f;
    agents.push_back(&a);
  }
  for (auto* a : agents) a->SetDestination({pos(rng), 0, pos(rng)});
  // Half a second of simulated time, untimed, so that the frames right after the destinations are
  // set stay out of the result.
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    // Every 600 frames, 10 s of simulated time, the agents get new targets, so that a long run
    // does not end up measuring a crowd that has arrived. At 3.5 m/s an agent covers at most about
    // 35 m in between.
    if (++frame % 600 == 0) {
      state.PauseTiming();
      for (auto* a : agents) a->SetDestination({pos(rng), 0, pos(rng)});
      state.ResumeTiming();
    }
  }
  int moving = 0;
  // The comparison adds 1 for each agent faster than 0.1 m/s. It samples the last frame only.
  for (auto* a : agents) moving += glm::length(a->velocity()) > 0.1f;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_200AgentsOneFrame)->Unit(benchmark::kMicrosecond);

// One straightened path between random points of the graybox level, tiled
// (64 cells) and as one mesh for the whole level.
void BM_PathQuery500x500(benchmark::State& state) {
  Engine engine(NavBenchConfig());
  GrayboxLevel(engine);
  // Starts from the current settings so that only the tile size differs between the runs; they
  // must be set before Bake to affect the mesh.
  NavMesh::BuildSettings s = NavMesh::buildSettings();
  s.tileSize = static_cast<int>(state.range(0));
  NavMesh::SetBuildSettings(s);
  NavMesh::Bake();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-240, 240);
  std::vector<std::pair<Vec3, Vec3>> ends;
  // Picks the end points ahead of timing and keeps a pair only if both ends lie within reach of
  // the mesh. The loop ends only at 256 pairs, so it depends on Bake having produced a usable
  // mesh.
  while (ends.size() < 256) {
    Vec3 a, b;
    if (NavMesh::SamplePosition({pos(rng), 0, pos(rng)}, &a, 2) &&
        NavMesh::SamplePosition({pos(rng), 0, pos(rng)}, &b, 2))
      ends.emplace_back(a, b);
  }
  std::vector<Vec3> corners;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    // Cycles through the pairs, so query 256 uses pair 0 again. The counter also serves as the
    // number of queries below.
    const auto& [a, b] = ends[i++ % ends.size()];
    found += NavMesh::CalculatePath(a, b, &corners);
    benchmark::DoNotOptimize(corners.data());
  }
  // The share of queries that found a path: 1 means all of them did.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_PathQuery500x500)->Arg(64)->Arg(0)->Unit(benchmark::kMicrosecond);

// The island as the game loads it (base scene, then "Island" with its parts):
// its navigation mesh built from nothing, and again from the disk cache as a
// second run of the game finds it.
void BM_IslandNavMesh(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  EngineConfig c;
  c.contentDir = ZARN_CONTENT_DIR;
  // The same directory as the island chapter benchmark uses, which removes it when it starts.
  c.dataDir = std::filesystem::temp_directory_path() / "zarn-bench-island";
  Engine engine(c);
  SceneManager::LoadScene("Island");
  // The scene arrives during this step, and its navigation with it, so the later Bake calls have
  // the island's geometry to work on.
  engine.Step(1.0 / 60);
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      std::filesystem::remove_all(c.dataDir / "navcache");
      state.ResumeTiming();
    }
    // Needed in both variants: without it the cached run could be served from memory and never
    // read the disk.
    NavMesh::ClearMemoryCache();
    NavMesh::Bake();
  }
  state.SetLabel(cached ? "from the disk cache" : "uncached");
  state.counters["tiles"] = NavMesh::lastBuild().tiles;
  state.counters["polygons"] = NavMesh::lastBuild().polygons;
  state.counters["triangles"] = NavMesh::lastBuild().triangles;
}
BENCHMARK(BM_IslandNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zarn
