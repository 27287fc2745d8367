#pragma once
// Demos: a played session's input, frame by frame, and what the game state
// hashed to at every whole second of unscaled time. `zarn play --record`
// writes one from the window's devices (or from a scenario's scripted
// input); `zarn run --replay` plays it back headless from the same start
// (language and preference store) and says at which second, if any, the
// game went another way.
//
// The file is text, one line a frame, so that a demo diffs and can be read:
//
//   zarn-demo 1
//   lang "es_ES"
//   prefs "{\"difficulty\":1}"      the preference store as the run found it
//   resolutions 1280x720 1920x1080   what the display offered
//   f 0x1.1111111111111p-6 s:1280,720 m:0x1.9p+9,0x1.68p+8 +42
//   h 1 9f3c0a55d2e1b7a4           after that frame: the state at 1 s
//
// A frame line holds its length of time and only what changed since the
// frame before: `+N`/`-N` a control went down/up, `aN:V` raw axis N, `m:X,Y`
// the mouse, `w:X,Y` the wheel, `t:ID,X,Y;...` (or `t:`) the fingers,
// `s:W,H,F` the screen's size and full-screen flag. Numbers are hexadecimal floats: exact.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/render/Display.h"

namespace zarn {

class Engine;
class InputService;

// The state of the devices and the screen size at one frame's poll.
struct DemoInput {
  DeviceState devices;
  int screenWidth = 0;
  int screenHeight = 0;
  bool fullScreen = false;
};

// When a whole second of unscaled time has passed: the hash is taken after
// the first frame that reaches it.
class SecondMarks {
 public:
  // The second just reached by `unscaledTime`, or none.
  [[nodiscard]] std::optional<int> Reached(double unscaledTime);

 private:
  int next_ = 1;
};

class DemoRecorder : public InputSource {
 public:
  // Opens `file` for writing (ContentError naming it when it cannot) and
  // writes the start the replay needs.
  DemoRecorder(const std::filesystem::path& file, const std::string& language,
               const std::string& prefsText, const std::vector<Resolution>& resolutions);
  ~DemoRecorder();
  DemoRecorder(const DemoRecorder&) = delete;
  DemoRecorder& operator=(const DemoRecorder&) = delete;

  // Every poll of `input` from now on is recorded: the recorder stands in
  // front of the input's present source. Attach again after the source
  // changes (the window hands over from a scenario to the devices).
  void Attach(InputService& input);
  void Poll(DeviceState& state) override;
  // Call before each engine step with its length, and after it; after a
  // frame that reaches a whole second, returns "state at N s: HASH".
  void BeginFrame(double dt) { dt_ = dt; }
  std::optional<std::string> EndFrame(Engine& engine);
  // Flushes and closes; false (with `error`) when the disk refused.
  bool Close(std::string* error);
  // The end of a recorded run: closes the demo, says on the console when the
  // disk refused it, and returns the run's exit code, at least 5 then.
  int Finish(int code);

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  double dt_ = 0;
  DemoInput previous_;
  DemoInput polled_;
  bool havePoll_ = false;
  SecondMarks marks_;
  InputService* input_ = nullptr;
  InputSource* inner_ = nullptr;
};

struct DemoCheck {
  int second = 0;
  std::uint64_t hash = 0;
};

// A whole demo read into memory; frames are decoded as they are played.
class Demo {
 public:
  // Throws ContentError naming the file and line of anything malformed.
  [[nodiscard]] static Demo Load(const std::filesystem::path& file);

  std::string language;
  std::string prefs;
  std::vector<Resolution> resolutions;
  struct Frame {
    double dt = 0;
    std::string changes;  // the line's tokens after the length of time
    int line = 0;
    std::optional<DemoCheck> check;  // the hash recorded after this frame
  };
  std::vector<Frame> frames;
  std::filesystem::path file;
};

// Feeds a demo's frames to the engine's input, one per poll, and the
// recorded screen size with them.
class DemoPlayback : public InputSource {
 public:
  explicit DemoPlayback(const Demo& demo) : demo_(demo) {}
  // The frame the next poll will read; throws ContentError for a bad token.
  void Poll(DeviceState& state) override;
  [[nodiscard]] std::size_t polled() const { return next_; }

 private:
  const Demo& demo_;
  std::size_t next_ = 0;
  DemoInput current_;
};

// A replay from start to end: every recorded hash compared as it comes.
struct ReplayOutcome {
  bool matched = true;
  int checks = 0;       // hashes compared
  std::string message;  // why it stopped matching
};

// Steps `engine` (made from the demo's start: see DemoEngineConfig) through
// every frame of `demo`, printing "state at N s: HASH" lines; stops at the
// first hash that differs.
ReplayOutcome PlayDemo(Engine& engine, const Demo& demo,
                       const std::function<void(const std::string&)>& print);

// The preference store's text in `dataDir` as a run would find it ("" none).
[[nodiscard]] std::string ReadPrefsText(const std::filesystem::path& dataDir);
// The language a run reports: the configured one, else the environment's.
[[nodiscard]] std::string RecordedLanguage(const std::string& configured);
// Writes the demo's preference store into `dataDir` (created).
void WriteDemoPrefs(const Demo& demo, const std::filesystem::path& dataDir);

// Applies a frame line's tokens to `input`; throws std::invalid_argument
// naming the token that does not parse.
void ApplyDemoChanges(const std::string& changes, DemoInput& input);
// The tokens that turn `before` into `after` (empty when nothing changed).
[[nodiscard]] std::string DemoChanges(const DemoInput& before, const DemoInput& after);

}  // namespace zarn
