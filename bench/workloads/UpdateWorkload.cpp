// update: N scripts under one parent, each adding the frame's delta time to
// a member every frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkloadTicker.h"

namespace zarn::bench {

Report RunUpdate(const WorkloadArgs& args) {
  BenchEngine bench;
  Engine& engine = bench.engine();
  const auto setupStart = Clock::now();
  SceneObject& root = engine.CreateObject("Tickers");
  std::vector<WorkloadTicker*> tickers;
  tickers.reserve(static_cast<std::size_t>(args.n));
  for (int i = 0; i < args.n; ++i) {
    SceneObject& o = engine.CreateObject("Ticker" + std::to_string(i), nullptr, &root);
    tickers.push_back(&o.AddComponent<WorkloadTicker>());
  }
  Report r;
  r.workload = "update";
  r.n = args.n;
  r.setupMs = MicrosSince(setupStart) / 1000;

  RunOptions options;
  options.measuredFrames = args.frames;
  r.times = StepFrames(bench, options);

  const int totalFrames = options.warmupFrames + options.measuredFrames;
  const double expected = totalFrames * kFrameSeconds;
  float lo = tickers.empty() ? 0 : tickers.front()->acc, hi = lo;
  for (const auto* t : tickers) {
    lo = std::min(lo, t->acc);
    hi = std::max(hi, t->acc);
  }
  // Every script adds the same float each frame, so all sums are bit-equal;
  // the tolerance only covers the float rounding of 720 additions.
  const bool ok =
      static_cast<int>(root.childCount()) == args.n && lo == hi && std::abs(lo - expected) < 1e-3;
  r.checks = Json{{"scripts", root.childCount()},
                  {"expected_acc", Round(expected, 6)},
                  {"acc_min", Round(lo, 6)},
                  {"acc_max", Round(hi, 6)}};
  r.checksPassed = ok;
  return r;
}

}  // namespace zarn::bench
