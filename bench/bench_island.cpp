// The island chapter as a player meets it: the real scene with its content,
// the story running, and the player walking a fixed route
// (bench/routes/island_chapter.zsc) through the same input a person gives.
// Reported: the median and 99th percentile of the chapter's frames once the
// player has control, a coarse split of the frame by its phases, the heap
// allocations of those frames, the island's load with the navigation mesh
// built and with it taken from the cache, and the run's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc/AllocCount.h"
#include "platform/core/Core.h"
#include "platform/scenario/Scenario.h"

namespace zarn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFps = 60;

double MicrosBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// Marks where a frame's phases end, from the engine's own hooks. Added last,
// so each mark falls after every other service's part of that phase.
class PhaseMarks : public EngineService {
 public:
  void OnFrameStart() override { fixedEnd = start = Clock::now(); }  // a frame may have no step
  void OnFixedStep(float) override { fixedEnd = Clock::now(); }
  void OnAfterUpdate() override { updateEnd = Clock::now(); }
  void OnFrameEnd() override { lateEnd = Clock::now(); }
  void OnSceneLoaded(Scene&) override { loadedThisFrame = true; }
  Clock::time_point start, fixedEnd, updateEnd, lateEnd;
  bool loadedThisFrame = false;
};

struct Frame {
  double total, fixed, update, late;
  std::uint64_t allocs;
};

EngineConfig Config(const std::filesystem::path& data) {
  EngineConfig c;
  c.contentDir = ZARN_CONTENT_DIR;
  c.dataDir = data;
  return c;
}

// One load of the island in a fresh engine: the LoadScene call and the
// frame in which the scene arrives (its objects, colliders and navigation).
double IslandLoadMs(const std::filesystem::path& data) {
  Engine engine(Config(data));
  engine.Step(1.0 / kFps);
  const auto t0 = Clock::now();
  SceneManager::LoadScene("Island");
  engine.Step(1.0 / kFps);
  return MicrosBetween(t0, Clock::now()) / 1000;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

void BM_IslandChapter(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "zarn-bench-island";
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  const double uncachedMs = IslandLoadMs(data);  // builds the mesh and caches it
  const double cachedMs = IslandLoadMs(data);

  std::vector<Frame> frames;
  for (auto _ : state) {
    Engine engine(Config(data));
    auto& marks = engine.AddService(std::make_unique<PhaseMarks>());
    frames.clear();
    frames.reserve(static_cast<std::size_t>(600) * kFps);
    // Up to control unmeasured, then the route frame by frame.
    for (const bool measured : {false, true}) {
      scenario::Runner runner(
          engine,
          scenario::Script::Load(ZARN_BENCH_DIR "/routes/" +
                                 std::string(measured ? "island_chapter.zsc" : "island_start.zsc")),
          kFps);
      for (int wait = runner.Advance(); wait >= 0 && !engine.quitRequested();
           wait = runner.Advance()) {
        for (int i = 0; i < wait && !engine.quitRequested(); ++i) {
          marks.loadedThisFrame = false;
          const bench::AllocScope allocs;
          engine.Step(1.0 / kFps);
          const std::uint64_t n = allocs.Count();
          if (!measured || marks.loadedThisFrame) continue;
          frames.push_back({MicrosBetween(marks.start, marks.lateEnd),
                            MicrosBetween(marks.start, marks.fixedEnd),
                            MicrosBetween(marks.fixedEnd, marks.updateEnd),
                            MicrosBetween(marks.updateEnd, marks.lateEnd), n});
        }
      }
      if (runner.exitCode() != 0) {
        state.SkipWithError(runner.message().c_str());
        return;
      }
    }
  }
  std::vector<double> total, fixed, update, late;
  std::uint64_t allocs = 0, allocating = 0;
  for (const Frame& f : frames) {
    total.push_back(f.total);
    fixed.push_back(f.fixed);
    update.push_back(f.update);
    late.push_back(f.late);
    allocs += f.allocs;
    allocating += f.allocs != 0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_us"] = Percentile(total, 0.5);
  state.counters["p99_us"] = Percentile(total, 0.99);
  state.counters["fixed_median_us"] = Percentile(fixed, 0.5);
  state.counters["update_median_us"] = Percentile(update, 0.5);
  state.counters["late_median_us"] = Percentile(late, 0.5);
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["frames_allocating"] = static_cast<double>(allocating);
  state.counters["load_uncached_ms"] = uncachedMs;
  state.counters["load_cached_ms"] = cachedMs;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_IslandChapter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarn
