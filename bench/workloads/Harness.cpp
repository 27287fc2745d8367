/*
 * Runs a workload's engine frame by frame and turns the samples into one line of JSON. A workload
 * builds its scene in a BenchEngine, passes it to StepFrames, puts the returned times in a Report
 * and hands that on to FormatReport, which summarises them through Stats. The fixed step counter
 * links the two halves: StepFrames records how many physics steps the measured frames made, and
 * FormatReport fails the run if that differs from the number of frames.
 */
#include "Harness.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "../alloc/AllocCount.h"

namespace zarn::bench {

// The process id in the path keeps runs going on at the same time out of each other's data.
BenchEngine::BenchEngine() {
  EngineConfig config;
  config.dataDir =
      std::filesystem::temp_directory_path() / ("zarn-workloads-" + std::to_string(::getpid()));
  config.loadBaseScene = false;
  config.headless = true;
  engine_ = std::make_unique<Engine>(config);
  // 1.0f/60 is a hair above 1/60, so the engine's step tolerance lets one
  // early frame go without a physics step; the counter shows it is not a
  // measured one.
  engine_->time().fixedDeltaTime = 1.0f / 60;
  fixed_ = &engine_->AddService(std::make_unique<FixedStepCounter>());
}

BenchEngine::~BenchEngine() {
  // The path is copied because the engine that holds it is destroyed before the directory is
  // removed. The error code overload keeps a failed removal from throwing out of the destructor.
  const auto dir = engine_->config().dataDir;
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// Samples are taken by value, so sorting leaves the caller's frame order intact. No samples gives
// all zeros.
Stats Stats::Of(std::vector<double> samples) {
  Stats s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  // Nearest-rank 90th percentile.
  const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n)));
  // For 4 samples the rank is ceil(3.6) = 4, so index 3, the largest.
  s.p90 = samples[std::max<std::size_t>(rank, 1) - 1];
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
  s.min = samples.front();
  s.max = samples.back();
  return s;
}

Json Stats::ToJson() const {
  return Json{{"median", Round(median)},
              {"p90", Round(p90)},
              {"mean", Round(mean)},
              {"min", Round(min)},
              {"max", Round(max)}};
}

// With 2 digits, 1.238 becomes 123.8, then 124, then 1.24.
double Round(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

FrameTimes StepFrames(BenchEngine& bench, const RunOptions& options) {
  Engine& engine = bench.engine();
  FrameTimes out;
  for (int i = 0; i < options.warmupFrames; ++i) {
    engine.Step(kFrameSeconds);
    if (options.afterFrame) options.afterFrame(false);
  }
  // Drops the work time gathered in warm-up, which would otherwise all land in the first measured
  // frame.
  if (options.work) (void)options.work->Take();
  if (options.afterWarmup) options.afterWarmup();
  // Reserving matters for the timing: allocs.push_back below runs before the frame's clock is
  // read, so growth there would be timed.
  out.frameUs.reserve(static_cast<std::size_t>(options.measuredFrames));
  out.workUs.reserve(static_cast<std::size_t>(options.measuredFrames));
  out.allocs.reserve(static_cast<std::size_t>(options.measuredFrames));
  const long stepsBefore = bench.fixedSteps().steps;
  for (int i = 0; i < options.measuredFrames; ++i) {
    const auto start = Clock::now();
    const std::uint64_t allocsBefore = AllocationCount();
    ArmAllocationBreak(true);
    engine.Step(kFrameSeconds);
    ArmAllocationBreak(false);
    out.allocs.push_back(AllocationCount() - allocsBefore);
    out.frameUs.push_back(MicrosSince(start));
    // Taking the meter each frame resets it, so a sample holds one frame's work.
    if (options.work) out.workUs.push_back(options.work->Take());
    if (options.afterFrame) options.afterFrame(true);
  }
  out.measuredFixedSteps = bench.fixedSteps().steps - stepsBefore;
  return out;
}

std::string FormatReport(const Report& r) {
  Json j;
  j["workload"] = r.workload;
  j["n"] = r.n;
  j["frame_us"] = Stats::Of(r.times.frameUs).ToJson();
  // Null tells a workload without a loop of its own from one whose loop took no time.
  j["work_us"] = r.times.workUs.empty() ? Json(nullptr) : Stats::Of(r.times.workUs).ToJson();
  j["setup_ms"] = Round(r.setupMs);
  std::uint64_t total = 0, worst = 0;
  std::size_t allocating = 0;
  long last = -1;  // the last measured frame that allocated, from 0
  // Counts of {3, 0, 1, 0} give total 4, two allocating frames, worst 3 and last 2; last stays -1
  // if no frame allocated.
  for (std::size_t i = 0; i < r.times.allocs.size(); ++i) {
    const std::uint64_t a = r.times.allocs[i];
    total += a;
    worst = std::max(worst, a);
    allocating += a != 0;
    if (a) last = static_cast<long>(i);
  }
  j["allocs"] = Json{{"total", total},
                     {"frames_allocating", allocating},
                     {"max_per_frame", worst},
                     {"last_allocating_frame", last}};
  Json checks = r.checks;
  checks["measured_frames"] = r.times.frameUs.size();
  checks["physics_steps"] = r.times.measuredFixedSteps;
  // 600 frames with 599 physics steps report false even when the workload's own checks passed.
  checks["ok"] =
      r.checksPassed && r.times.measuredFixedSteps == static_cast<long>(r.times.frameUs.size());
  j["checks"] = checks;
  return j.dump();
}

}  // namespace zarn::bench
