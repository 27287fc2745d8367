#pragma once
// Every frame's wall time over a run, split by subsystem as the engine's
// phases report it, with the scene loads marked: `zarn run --profile
// FILE.png` draws it and writes the same figures as FILE.json beside it.
//
//   FrameProfile& profile = FrameProfile::Attach(engine);
//   profile.BeginFrame(); engine.Step(dt); profile.EndFrame();
//   ...
//   profile.Write("run.png");  // and run.json
//
// The profile becomes the engine's frame probe and passes every report on
// to the probe that was there before it (the frame watchdog), so both see
// the same frames.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FrameProbe.h"

namespace zarn {

enum class Subsystem : std::uint8_t { Logic, Physics, Navigation, Routines, Other };
inline constexpr std::size_t kSubsystems = 5;
[[nodiscard]] const char* SubsystemName(Subsystem s);

// The subsystem a phase of Engine::Step belongs to: the component callbacks
// are logic; the fixed-step services are physics; the after-update services
// are navigation (the agents move there, beside the animators); the frame
// start and end services, scene loads and destroys are other.
[[nodiscard]] Subsystem SubsystemOf(std::string_view phase);

class FrameProfile : public EngineService, public FrameProbe {
 public:
  struct Frame {
    int frame = 0;                            // the engine's frame count
    double time = 0;                          // unscaled game time at the frame, seconds
    double total = 0;                         // wall time of the whole step, seconds
    std::array<double, kSubsystems> parts{};  // seconds, by Subsystem
    bool load = false;                        // a scene arrived or went in this frame
  };
  struct Load {
    int frame = 0;
    double time = 0;
    std::string scene;
    bool unload = false;  // the scene went (else it arrived)
  };

  // Adds the profile to `engine` (which owns it) and makes it the probe.
  static FrameProfile& Attach(Engine& engine);
  FrameProfile() = default;
  ~FrameProfile() override;

  void BeginFrame();
  void EndFrame();

  [[nodiscard]] const std::vector<Frame>& frames() const { return frames_; }
  [[nodiscard]] const std::vector<Load>& loads() const { return loads_; }

  // Writes the plot to `png` and the figures to the same path with the
  // extension .json. Throws std::runtime_error naming the file it could not
  // write. `title` heads the plot.
  void Write(const std::filesystem::path& png, const std::string& title) const;
  [[nodiscard]] static std::filesystem::path JsonBeside(const std::filesystem::path& png);

  void PhaseEnd(const char* name) override;
  void Call(const Component& c, const char* callback, double seconds) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  void Mark(Scene& scene, bool unload);

  Engine* engine_ = nullptr;
  FrameProbe* next_ = nullptr;
  bool inFrame_ = false;
  Clock::time_point start_{}, last_{};
  Frame current_;
  std::vector<Frame> frames_;
  std::vector<Load> loads_;
};

namespace profile {
// Draws `frames` and `loads` as a PNG about `width` pixels wide. Throws
// std::runtime_error naming the file when it cannot be written.
void Draw(const std::vector<FrameProfile::Frame>& frames,
          const std::vector<FrameProfile::Load>& loads, const std::string& title,
          const std::filesystem::path& file, int width = 1600);
}  // namespace profile

}  // namespace zarn
