#pragma once
// The frame watchdog of `zarn run`: measures the wall time of every frame
// and reports a frame over the limit (50 ms, three frames at 60 per second)
// with what ran in it: the frame's phases and its slowest component calls
// and routines. A frame in which a scene is loaded or unloaded is measured
// but not reported: a load is expected to take long.
//
//   FrameWatchdog& dog = FrameWatchdog::Attach(engine);
//   dog.BeginFrame(); engine.Step(dt); dog.EndFrame();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FrameProbe.h"

namespace zarn {

class FrameWatchdog : public EngineService, public FrameProbe {
 public:
  static constexpr double kDefaultLimit = 0.050;
  // A call shorter than this is not named in a report.
  static constexpr double kNamedCall = 0.001;

  // Adds the watchdog to `engine` (which owns it) and makes it the probe.
  static FrameWatchdog& Attach(Engine& engine, double limitSeconds = kDefaultLimit);
  explicit FrameWatchdog(double limitSeconds) : limit_(limitSeconds) {}
  ~FrameWatchdog() override;

  void BeginFrame();
  // Ends the frame begun last; true when it was reported.
  bool EndFrame();

  struct Report {
    long frame = 0;
    double gameTime = 0;
    double seconds = 0;
    std::vector<std::pair<std::string, double>> phases;  // slowest first
    std::vector<std::pair<std::string, double>> calls;   // slowest first, over kNamedCall
    [[nodiscard]] std::string Line() const;
  };
  // Every frame reported so far (the first hundred kept).
  [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
  [[nodiscard]] long slowFrames() const { return slowFrames_; }
  // The longest frame outside scene loads, and the longest of all.
  [[nodiscard]] double longest() const { return longest_; }
  [[nodiscard]] double longestWithLoads() const { return longestWithLoads_; }
  [[nodiscard]] long longestFrame() const { return longestFrame_; }

  void PhaseEnd(const char* name) override;
  void Call(const Component& c, const char* callback, double seconds) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  Engine* engine_ = nullptr;
  double limit_;
  Clock::time_point start_{}, last_{};
  bool loading_ = false;
  std::vector<std::pair<const char*, double>> phases_;
  std::vector<std::pair<std::string, double>> calls_;
  std::vector<Report> reports_;
  long slowFrames_ = 0;
  double longest_ = 0;
  double longestWithLoads_ = 0;
  long longestFrame_ = 0;
};

}  // namespace zarn
