#pragma once
// The autopilot: a chapter played from the title menu to its closing credits
// and back to the title by the chapter's committed playthrough
// (content/playthroughs/<chapter>.zsc), watched frame by frame for the two
// things a finished chapter shows: the last credit panel, then the title
// scene loaded again after it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"

namespace zarn {
class Engine;
}

namespace zarn::tools {

inline constexpr std::string_view kChapters[] = {"island", "house", "laboratory"};
inline constexpr std::string_view kTitleScene = "MainMenu";
// Headless, a chapter is played at 30 frames a second: physics and the
// player's mover keep their fixed 60 steps a second (two a frame), and the
// work done once a frame (scripts' updates, animation, audio, the UI's
// pointer) is halved. The playthroughs hold at 60 as well (`--fps 60`, and
// in the window).
inline constexpr int kAutopilotFps = 30;

[[nodiscard]] bool IsChapter(std::string_view chapter);
// "island, house, laboratory", for messages.
[[nodiscard]] std::string ChapterList();
[[nodiscard]] std::filesystem::path PlaythroughPath(const std::filesystem::path& contentDir,
                                                    std::string_view chapter);

class CreditWatch {
 public:
  // After every frame.
  void Observe(Engine& engine);
  [[nodiscard]] bool creditsReached() const { return creditsAt_.has_value(); }
  [[nodiscard]] bool titleBack() const { return titleBackAt_.has_value(); }
  [[nodiscard]] bool done() const { return titleBack(); }
  // Empty once done; otherwise why the chapter is not finished.
  [[nodiscard]] std::string Shortfall() const;
  // Unscaled game seconds at which each was seen.
  [[nodiscard]] std::optional<double> creditsAt() const { return creditsAt_; }
  [[nodiscard]] std::optional<double> titleBackAt() const { return titleBackAt_; }

 private:
  // The object that held the GameManager when last seen: looking through
  // every object for it in every frame was most of the watch's cost.
  ObjectRef manager_;
  std::optional<double> creditsAt_;
  std::optional<double> titleBackAt_;
  bool titleLeft_ = false;  // the title scene was gone at some frame after the credits
};

// The story's progress as the chapter's director counts it: "evCount 7",
// "events 2/4"; empty before a director is loaded.
[[nodiscard]] std::string StoryStep(Engine& engine);

// The one-line progress shown on a terminal, rewritten in place: the
// playthrough's line, the story step, the game time and the speed-up
// over real time.
class ProgressLine {
 public:
  explicit ProgressLine(bool enabled);
  ~ProgressLine();
  [[nodiscard]] bool enabled() const { return enabled_; }
  // Redraws at most ten times a second of wall time, unless forced.
  void Update(Engine& engine, int scriptLine, bool force = false);
  // Clears the line so that a transcript line can be printed; the next
  // Update draws it again.
  void Clear();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace zarn::tools
