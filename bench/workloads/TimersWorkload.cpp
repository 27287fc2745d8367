// timers: N scripts, each with a routine that waits a random 0.5 to 2 s,
// wakes and waits again, so N waits are always pending.
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkloadSleeper.h"

namespace zarn::bench {
namespace {

long TotalWakes(const std::vector<WorkloadSleeper*>& sleepers) {
  long n = 0;
  for (const auto* s : sleepers) n += s->wakes;
  return n;
}

}  // namespace

Report RunTimers(const WorkloadArgs& args) {
  BenchEngine bench;
  Engine& engine = bench.engine();
  Rng rng;
  const auto setupStart = Clock::now();
  std::vector<WorkloadSleeper*> sleepers;
  sleepers.reserve(static_cast<std::size_t>(args.n));
  for (int i = 0; i < args.n; ++i) {
    SceneObject& o = engine.CreateObject("Sleeper" + std::to_string(i));
    auto& s = o.AddComponent<WorkloadSleeper>();
    s.rng = &rng;
    sleepers.push_back(&s);
  }
  Report r;
  r.workload = "timers";
  r.n = args.n;
  r.setupMs = MicrosSince(setupStart) / 1000;

  long wakesBefore = 0;
  RunOptions options;
  options.measuredFrames = args.frames;
  options.afterWarmup = [&] { wakesBefore = TotalWakes(sleepers); };
  r.times = StepFrames(bench, options);

  const long wakes = TotalWakes(sleepers) - wakesBefore;
  long waiting = 0;
  for (const auto* s : sleepers) waiting += s->waiting ? 1 : 0;
  const auto pending = static_cast<long>(engine.scheduler().pendingCount());
  const double perFrame = static_cast<double>(wakes) / options.measuredFrames;
  const double expectedPerFrame = args.n / 75.0;
  // A mean wait of 1.25 s gives N/75 wakes a frame; 600 frames of a large N
  // land within a few per cent of it.
  const bool ok = pending == args.n && waiting == args.n && perFrame > 0.9 * expectedPerFrame &&
                  perFrame < 1.1 * expectedPerFrame;
  r.checks = Json{{"pending_waits", pending},
                  {"waiting_scripts", waiting},
                  {"wakes", wakes},
                  {"wakes_per_frame", Round(perFrame)},
                  {"expected_wakes_per_frame", Round(expectedPerFrame)}};
  r.checksPassed = ok;
  return r;
}

}  // namespace zarn::bench
