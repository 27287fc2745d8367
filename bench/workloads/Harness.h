#pragma once
// What every reference workload shares: the engine it runs in, the fixed
// frame stepping, the per-frame clocks and the one-line JSON report.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Rng.h"
#include "platform/core/Core.h"

namespace zarn::bench {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

inline constexpr int kWarmupFrames = 120;
inline constexpr int kMeasuredFrames = 600;
inline constexpr double kFrameSeconds = 1.0 / 60;

[[nodiscard]] inline double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Per-frame wall time of a workload's own loop, added to by the loop itself
// and taken by the frame stepper once per frame.
class WorkMeter {
 public:
  void Add(double us) { current_ += us; }
  [[nodiscard]] double Take() {
    const double v = current_;
    current_ = 0;
    return v;
  }

 private:
  double current_ = 0;
};

// Counts physics steps, to show that every measured frame did exactly one.
class FixedStepCounter : public EngineService {
 public:
  void OnFixedStep(float /*dt*/) override { ++steps; }
  long steps = 0;
};

// A headless engine with no base scene and a private data directory, set to
// one physics step per 1/60 s frame.
class BenchEngine {
 public:
  BenchEngine();
  ~BenchEngine();
  [[nodiscard]] Engine& engine() { return *engine_; }
  [[nodiscard]] FixedStepCounter& fixedSteps() { return *fixed_; }

 private:
  std::unique_ptr<Engine> engine_;
  FixedStepCounter* fixed_ = nullptr;
};

struct Stats {
  double median = 0, p90 = 0, mean = 0, min = 0, max = 0;
  [[nodiscard]] static Stats Of(std::vector<double> samples);
  [[nodiscard]] Json ToJson() const;
};

struct FrameTimes {
  std::vector<double> frameUs;        // whole engine.Step per measured frame
  std::vector<double> workUs;         // the workload's own loop per measured frame (empty: none)
  std::vector<std::uint64_t> allocs;  // heap allocations (operator new) per measured frame
  long measuredFixedSteps = 0;
};

struct RunOptions {
  int warmupFrames = kWarmupFrames;
  int measuredFrames = kMeasuredFrames;
  WorkMeter* work = nullptr;  // null: the workload has no loop of its own
  // Called between the warm-up and the measured frames (not timed).
  std::function<void()> afterWarmup;
  // Called after every frame, warm-up ones too, outside the timing: for
  // checks that follow the scene frame by frame.
  std::function<void(bool measured)> afterFrame;
};

// Steps the engine at 1/60 s: the warm-up frames, then the measured frames,
// each timed around the whole engine.Step.
[[nodiscard]] FrameTimes StepFrames(BenchEngine& bench, const RunOptions& options);

struct Report {
  std::string workload;
  int n = 0;
  FrameTimes times;
  double setupMs = 0;
  Json checks = Json::object();
  bool checksPassed = true;
};

// The one-line JSON of a run.
[[nodiscard]] std::string FormatReport(const Report& report);

// Rounds for printing: enough digits to compare, not so many as to distract.
[[nodiscard]] double Round(double v, int digits = 2);

struct WorkloadArgs {
  int n = 0;
  int frames = kMeasuredFrames;
};

using WorkloadFn = Report (*)(const WorkloadArgs&);

Report RunUpdate(const WorkloadArgs& args);
Report RunTimers(const WorkloadArgs& args);
Report RunTriggers(const WorkloadArgs& args);
Report RunRaycasts(const WorkloadArgs& args);
Report RunAgents(const WorkloadArgs& args);

}  // namespace zarn::bench
