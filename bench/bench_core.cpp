// Frame cost of the engine core: component updates and pending routines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Core.h"

namespace zarn {
namespace {

EngineConfig BenchConfig() {
  EngineConfig c;
  c.contentDir = std::filesystem::temp_directory_path() / "zarn-bench-none";
  c.dataDir = std::filesystem::temp_directory_path() / "zarn-bench-data";
  c.loadBaseScene = false;
  return c;
}

class Ticker : public Component {
 public:
  float acc = 0;
  void OnUpdate() override { acc += Time::deltaTime(); }
};

class Sleeper : public Component {
 public:
  long wakes = 0;
  Routine Loop(double period) {
    for (;;) {
      co_await Wait(period);
      ++wakes;
    }
  }
};

void BM_FrameWithUpdates(benchmark::State& state) {
  Engine engine(BenchConfig());
  SceneObject& root = engine.CreateObject("root");
  for (int i = 0; i < state.range(0); ++i)
    engine.CreateObject("t", nullptr, &root).AddComponent<Ticker>();
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100,000 routines waiting; a long period keeps almost all of them pending.
void BM_FrameWithPendingRoutines(benchmark::State& state) {
  Engine engine(BenchConfig());
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = engine.CreateObject("s").AddComponent<Sleeper>();
    s.StartRoutine(s.Loop(0.5 + 1.5 * (i % 1000) / 1000.0));
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_FrameWithPendingRoutines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One wait and resume: every frame each routine waits one frame and resumes.
void BM_RoutineWaitAndResume(benchmark::State& state) {
  Engine engine(BenchConfig());
  constexpr int kRoutines = 1000;
  for (int i = 0; i < kRoutines; ++i) {
    auto& s = engine.CreateObject("s").AddComponent<Sleeper>();
    s.StartRoutine(s.Loop(0));
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineWaitAndResume)->Unit(benchmark::kMicrosecond);

// The same frame with no routines, so the difference is the routines' cost.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine(BenchConfig());
  for (int i = 0; i < 1000; ++i) engine.CreateObject("s").AddComponent<Sleeper>();
  for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarn
