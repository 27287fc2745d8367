// The island chapter as a player meets it: the real scene with its content,
// the story running, and the player walking a fixed route
// (bench/routes/island_chapter.zsc) through the same input a person gives.
// Reported: the median and 99th percentile of the chapter's frames once the
// player has control, the same by subsystem (logic, physics, navigation,
// routines and the rest), the heap allocations of those frames, the
// island's load with the navigation mesh built and with it taken from the
// cache, and the run's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alloc/AllocCount.h"
#include "platform/core/Core.h"
#include "platform/core/FrameProbe.h"
#include "platform/profile/FrameProfile.h"
#include "platform/scenario/Scenario.h"

namespace zarn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFps = 60;

double MicrosBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// The frame's phases as the engine reports them, summed by subsystem (the
// same split as `zarn run --profile`).
constexpr int kParts = static_cast<int>(kSubsystems);

class PhaseSplit : public FrameProbe {
 public:
  void Begin() {
    last_ = Clock::now();
    parts.fill(0);
  }
  void PhaseEnd(const char* name) override {
    const auto now = Clock::now();
    parts[static_cast<std::size_t>(SubsystemOf(name))] += MicrosBetween(last_, now);
    last_ = now;
  }
  void Call(const Component&, const char*, double) override {}
  std::array<double, kParts> parts{};

 private:
  Clock::time_point last_;
};

// Tells the frames in which a scene arrived, to leave them out.
class LoadMarks : public EngineService {
 public:
  void OnSceneLoaded(Scene&) override { loaded = true; }
  bool loaded = false;
};

struct Frame {
  double total;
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

  // The route twice: once as it plays, for the frame times and allocations,
  // and once with the engine reporting its phases, for the split (the
  // reports cost a little time of their own).
  std::vector<Frame> frames;
  std::array<std::vector<double>, kParts> parts;
  for (auto _ : state) {
    for (const bool split : {false, true}) {
      Engine engine(Config(data));
      auto& marks = engine.AddService(std::make_unique<LoadMarks>());
      PhaseSplit probe;
      if (split) SetFrameProbe(&probe);
      if (!split) frames.reserve(static_cast<std::size_t>(600) * kFps);
      // Up to control unmeasured, then the route frame by frame.
      for (const bool measured : {false, true}) {
        scenario::Runner runner(engine,
                                scenario::Script::Load(ZARN_BENCH_DIR "/routes/" +
                                                       std::string(measured ? "island_chapter.zsc"
                                                                            : "island_start.zsc")),
                                kFps);
        for (int wait = runner.Advance(); wait >= 0 && !engine.quitRequested();
             wait = runner.Advance()) {
          for (int i = 0; i < wait && !engine.quitRequested(); ++i) {
            marks.loaded = false;
            probe.Begin();
            const bench::AllocScope allocs;
            const auto t0 = Clock::now();
            bench::ArmAllocationBreak(measured && !split);
            engine.Step(1.0 / kFps);
            bench::ArmAllocationBreak(false);
            const double us = MicrosBetween(t0, Clock::now());
            const std::uint64_t n = allocs.Count();
            if (!measured || marks.loaded) continue;
            if (split)
              for (int k = 0; k < kParts; ++k) parts[k].push_back(probe.parts[k]);
            else
              frames.push_back({us, n});
          }
        }
        if (runner.exitCode() != 0) {
          SetFrameProbe(nullptr);
          state.SkipWithError(runner.message().c_str());
          return;
        }
      }
      SetFrameProbe(nullptr);
    }
  }
  std::vector<double> total;
  std::uint64_t allocs = 0, allocating = 0;
  for (const Frame& f : frames) {
    total.push_back(f.total);
    allocs += f.allocs;
    allocating += f.allocs != 0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_us"] = Percentile(total, 0.5);
  state.counters["p99_us"] = Percentile(total, 0.99);
  for (int k = 0; k < kParts; ++k) {
    const std::string name = SubsystemName(static_cast<Subsystem>(k));
    state.counters[name + "_median_us"] = Percentile(parts[k], 0.5);
    state.counters[name + "_p99_us"] = Percentile(parts[k], 0.99);
  }
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["frames_allocating"] = static_cast<double>(allocating);
  state.counters["load_uncached_ms"] = uncachedMs;
  state.counters["load_cached_ms"] = cachedMs;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_IslandChapter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarn
