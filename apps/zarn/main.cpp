// zarn: the game's command line.
//   zarn run   headless, deterministic run of the base scene (transcript on stdout);
//              --record writes a demo, --replay plays one back and checks it
//   zarn play  the game in a window, with devices and sound
//   zarn fmt   rewrite scene files in their canonical layout
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Core.h"
#include "platform/core/SceneFormat.h"
#include "platform/input/InputService.h"
#include "platform/profile/FrameProfile.h"
#include "platform/replay/Demo.h"
#include "platform/scenario/Scenario.h"
#include "platform/scenario/Steps.h"
#include "platform/soak/FrameWatchdog.h"
#include "platform/soak/MonkeyInput.h"
#include "platform/window/FrontEnd.h"
#include "tools/Autopilot.h"
#include "tools/Lint.h"
#include "tools/RouteRecorder.h"

using namespace zarn;

namespace {

struct CommonOptions {
  std::string content = ZARN_CONTENT_DIR;
  std::string dataDir;
  std::string lang;
  bool quiet = false;
};

// Numbers on the command line are checked as words before CLI11 converts
// them: its own range check names the type's whole range ("0 to 1.79e308"),
// lets "nan" through to a cast that is undefined, and wraps "-1" into a
// huge seed.
std::string Bound(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

CLI::Validator Number(double lo, double hi) {
  return {[lo, hi](std::string& word) -> std::string {
            double v = 0;
            const char* end = word.data() + word.size();
            const auto [at, ec] = std::from_chars(word.data(), end, v);
            if (at != end || ec == std::errc::invalid_argument || std::isnan(v))
              return "\"" + word + "\" is not a number";
            if (ec == std::errc::result_out_of_range || v < lo || v > hi)
              return word + " is out of range (" + Bound(lo) + " to " + Bound(hi) + ")";
            return {};
          },
          "NUMBER"};
}

template <class T>
CLI::Validator Whole(T lo, T hi) {
  return {
      [lo, hi](std::string& word) -> std::string {
        const std::string notWhole = "\"" + word + "\" is not a whole number";
        const std::string outside =
            word + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
        const std::size_t sign = word.rfind('-', 0) == 0 ? 1 : 0;
        if (word.size() == sign || word.find_first_not_of("0123456789", sign) != std::string::npos)
          return notWhole;
        if (sign && std::is_unsigned_v<T>) return outside;
        T v{};
        const char* end = word.data() + word.size();
        const auto [at, ec] = std::from_chars(word.data(), end, v);
        if (ec == std::errc::result_out_of_range || v < lo || v > hi) return outside;
        if (ec != std::errc() || at != end) return notWhole;
        return {};
      },
      "INT"};
}

// A file the run writes at its end (a demo, a map, a profile): refused
// before the run, not after minutes of it. `ext` is the one extension it
// may have, or empty.
CLI::Validator WritableFile(std::string what, std::string ext) {
  return {[what, ext](std::string& file) -> std::string {
            const std::filesystem::path p(file);
            if (!file.empty() && !ext.empty() && p.extension() != ext)
              return "the " + what + " is a " + ext + " file: " + file;
            if (file.empty()) return "no file name for the " + what;
            std::error_code ec;
            if (std::filesystem::is_directory(p, ec))
              return file + " is a directory, not a file for the " + what;
            const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : ".";
            if (!std::filesystem::is_directory(dir, ec))
              return "no directory " + dir.string() + " for the " + what + " " + file +
                     " (cannot write it there)";
            if (::access(dir.c_str(), W_OK) != 0)
              return "cannot write into " + dir.string() + " for the " + what + " " + file;
            return {};
          },
          "FILE"};
}

// The preference store's folder is made when missing; what is there must be
// a folder it can write into.
CLI::Validator WritableDir() {
  return {[](std::string& dir) -> std::string {
            std::error_code ec;
            std::filesystem::path p = dir.empty() ? "." : dir;
            while (!std::filesystem::exists(p, ec) && p.has_parent_path() && p != p.parent_path())
              p = p.parent_path();
            if (!std::filesystem::exists(p, ec)) p = ".";
            if (!std::filesystem::is_directory(p, ec)) return p.string() + " is not a directory";
            if (::access(p.c_str(), W_OK) != 0) return "cannot write into " + p.string();
            return {};
          },
          "DIR"};
}

CLI::Validator Chapter() {
  return {[](std::string& chapter) -> std::string {
            if (chapter.empty() || tools::IsChapter(chapter)) return {};
            return "unknown chapter \"" + chapter + "\" (the chapters are " + tools::ChapterList() +
                   ")";
          },
          "CHAPTER"};
}

// A bad command line: one line naming the option and what is wrong with it,
// and exit 2, as for a malformed scenario (3 is kept for bad content).
int CommandLineError(const CLI::App& app, const CLI::ParseError& e) {
  const CLI::App* cmd = &app;
  for (const CLI::App* sub : app.get_subcommands()) cmd = sub;
  const std::string name = cmd == &app ? "zarn" : "zarn " + cmd->get_name();
  std::string what = e.what();
  std::smatch m;
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // Words before the command are the top level's, not the command's.
    std::vector<std::string> extra = cmd->remaining();
    const bool beforeCommand = extra.empty() && cmd != &app;
    if (beforeCommand) extra = app.remaining();
    const std::string first = extra.empty() ? what : extra.front();
    if (first.rfind('-', 0) != 0)
      what = "unexpected argument \"" + first + "\"";
    else if (beforeCommand)
      what = first + ": unknown option before the command (options follow it)";
    else
      what = first + ": unknown option";
  } else if (cmd == &app && dynamic_cast<const CLI::RequiredError*>(&e)) {
    const std::vector<std::string> extra = app.remaining();
    what = extra.empty() ? "no command given (run, play, fmt or lint)"
           : extra.front().rfind('-', 0) == 0
               ? extra.front() + ": unknown option before the command (run, play, fmt or lint)"
               : "unknown command \"" + extra.front() +
                     "\" (the commands are run, play, fmt and lint)";
  } else if (std::regex_match(what, m, std::regex(R"((\S+): \d+ required .* missing)"))) {
    what = m[1].str() + ": a value is missing";
  } else if (std::regex_match(what, m,
                              std::regex(R"((\S+): At Most \d+ required but received \d+)"))) {
    what = m[1].str() + ": given more than once";
  } else if (std::regex_match(what, m, std::regex(R"((\S+) is required)"))) {
    what = m[1].str() + ": none given";
  }
  std::cerr << name << ": " << what << "; see " << name << " --help\n";
  return 2;
}

void AddCommon(CLI::App& cmd, CommonOptions& o) {
  cmd.add_option("--content", o.content, "Content directory (scenes, assets, bindings)")
      ->check(CLI::ExistingDirectory);
  cmd.add_option("--data-dir", o.dataDir, "Where the preference store lives")->check(WritableDir());
  cmd.add_option("--lang", o.lang, "System language to report: en or es")
      ->check(CLI::IsMember({"en", "es"}));
  cmd.add_flag("--quiet", o.quiet, "Only errors on the console log");
}

EngineConfig MakeConfig(const CommonOptions& o, bool headless) {
  EngineConfig c;
  c.contentDir = o.content;
  c.dataDir = o.dataDir;
  // The meshes are built from the content alone and kept by the hash of what
  // they were built from, so every run on the machine shares them, whatever
  // its data directory: building the island's alone takes a quarter of its
  // playthrough on one core.
  if (const std::filesystem::path cache = Prefs::CacheDir(); !cache.empty())
    c.navCacheDir = cache / "navcache";
  c.language = o.lang == "es" ? "es_ES" : o.lang == "en" ? "en_US" : "";
  c.headless = headless;
  return c;
}

// Exit 0 only for a chapter played to its credits and back to the title.
int AutopilotVerdict(const std::string& chapter, const tools::CreditWatch& credits,
                     const scenario::Runner& runner, Engine& engine) {
  char at[64];
  if (credits.done()) {
    std::snprintf(at, sizeof at, "%.2f s, the title menu back at %.2f s", *credits.creditsAt(),
                  *credits.titleBackAt());
    std::cout << "autopilot " << chapter << " finished: the closing credits at " << at << " ("
              << runner.expectsChecked() << " expects held)\n";
    return 0;
  }
  std::snprintf(at, sizeof at, "%.2f s", engine.time().unscaledTime);
  std::cerr << "zarn: autopilot " << chapter << ": " << credits.Shortfall() << " (";
  if (engine.quitRequested())
    std::cerr << "the game quit";
  else if (!runner.finished())
    std::cerr << "stopped by --seconds at line " << runner.line();
  else
    std::cerr << runner.file() << " ended";
  std::cerr << " at " << at << ")\n";
  return 1;
}

// The playthrough of an autopilot chapter; exits with 2 for an unknown
// chapter, 3 for a chapter whose playthrough is not in the content.
std::optional<int> FindPlaythrough(const CommonOptions& common, const std::string& chapter,
                                   std::string& file) {
  if (!tools::IsChapter(chapter)) {
    std::cerr << "zarn: --autopilot: unknown chapter \"" << chapter << "\" (the chapters are "
              << tools::ChapterList() << ")\n";
    return 2;
  }
  file = tools::PlaythroughPath(common.content, chapter).string();
  if (!std::filesystem::is_regular_file(file)) {
    std::cerr << "zarn: --autopilot " << chapter << ": no playthrough " << file << '\n';
    return 3;
  }
  return std::nullopt;
}

// One frame under the watchdog: a frame over its limit outside a scene
// load is reported on the console with what ran in it.
struct WatchedStep {
  Engine& engine;
  FrameWatchdog* dog;
  double dt;
  void operator()() const {
    if (dog) dog->BeginFrame();
    engine.Step(dt);
    if (dog) dog->EndFrame();
  }
};

FrameWatchdog* Watch(Engine& engine, double limitMs) {
  return limitMs > 0 ? &FrameWatchdog::Attach(engine, limitMs / 1000) : nullptr;
}

// A data directory of its own for one run, removed when the run ends (the
// navigation meshes are not in it: MakeConfig).
struct ScratchDataDir {
  std::filesystem::path path;
  explicit ScratchDataDir(bool wanted) {
    if (!wanted) return;
    std::string name = (std::filesystem::temp_directory_path() / "zarn-autopilot-XXXXXX").string();
    if (::mkdtemp(name.data())) path = name;
  }
  ~ScratchDataDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

int Run(const CommonOptions& given, double seconds, bool secondsGiven, int fps,
        std::string scenarioFile, bool transcript, const std::string& recordFile,
        const std::string& autopilot, double watchdogMs, const std::string& mapFile,
        const std::string& profileFile) {
  // A playthrough is written against the game's defaults: what this machine's
  // player has stored (another language, say) must not change what it meets.
  const ScratchDataDir scratch(!autopilot.empty() && given.dataDir.empty());
  CommonOptions common = given;
  if (!scratch.path.empty()) common.dataDir = scratch.path.string();
  if (std::getenv("ZARN_QUIET") || common.quiet) log::SetQuiet(true);
  if (!autopilot.empty())
    if (auto code = FindPlaythrough(common, autopilot, scenarioFile)) return *code;
  tools::ProgressLine progress(!autopilot.empty() && ::isatty(STDERR_FILENO));
  tools::CreditWatch credits;
  std::unique_ptr<tools::RouteRecorder> route;
  if (!mapFile.empty()) route = std::make_unique<tools::RouteRecorder>();
  if (transcript)
    Transcript::SetSink([&progress](const std::string& line) {
      progress.Clear();
      std::cout << line << '\n';
      if (progress.enabled()) std::cout.flush();
    });

  std::unique_ptr<scenario::Runner> runner;
  scenario::Script script;
  if (!scenarioFile.empty()) {
    try {
      script = scenario::Script::Load(scenarioFile);
    } catch (const scenario::Malformed& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      return 2;
    }
  }

  const std::string prefsAtStart = recordFile.empty() ? "" : ReadPrefsText(common.dataDir);
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DemoRecorder> recorder;
  try {
    engine = std::make_unique<Engine>(MakeConfig(common, true));
    if (!recordFile.empty()) {
      recorder =
          std::make_unique<DemoRecorder>(recordFile, RecordedLanguage(engine->config().language),
                                         prefsAtStart, Display::resolutions());
      if (InputService* in = engine->service<InputService>()) recorder->Attach(*in);
    }
  } catch (const ContentError& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 3;
  }

  const double dt = 1.0 / fps;
  const WatchedStep watched{*engine, Watch(*engine, watchdogMs), dt};
  FrameProfile* profile = profileFile.empty() ? nullptr : &FrameProfile::Attach(*engine);
  auto step = [&] {
    if (recorder) recorder->BeginFrame(dt);
    if (profile) profile->BeginFrame();
    watched();
    if (profile) profile->EndFrame();
    if (recorder)
      if (auto line = recorder->EndFrame(*engine)) std::cout << *line << '\n';
    if (route) route->Observe(*engine);
    if (!autopilot.empty()) {
      credits.Observe(*engine);
      progress.Update(*engine, runner ? runner->line() : 0);
    }
  };
  const long maxFrames = secondsGiven || scenarioFile.empty()
                             ? static_cast<long>(seconds * fps + 0.5)
                             : static_cast<long>(3600) * fps;
  long frame = 0;
  int code = 0;
  if (!scenarioFile.empty()) {
    runner = std::make_unique<scenario::Runner>(*engine, std::move(script), fps);
    int wait = runner->Advance();
    while (wait >= 0 && frame < maxFrames && !engine->quitRequested()) {
      for (int i = 0; i < wait && frame < maxFrames && !engine->quitRequested(); ++i, ++frame)
        step();
      if (!engine->quitRequested()) wait = runner->Advance();
    }
    code = runner->exitCode();
    // A playthrough may end on the last credit panel: the restart to the
    // title is the game's own, so it is waited for (the roll takes 30 s).
    if (!autopilot.empty() && code == 0 && runner->finished() && credits.creditsReached())
      for (long extra = 0; extra < 60L * fps && !credits.done() && !engine->quitRequested();
           ++extra, ++frame)
        step();
    progress.Clear();
    if (code != 0) {
      std::cerr << "zarn: " << runner->message() << '\n';
    } else if (!autopilot.empty()) {
      code = AutopilotVerdict(autopilot, credits, *runner, *engine);
    } else if (engine->quitRequested()) {
      // The game's own Exit: the steps after it have nothing left to drive.
      std::cout << "scenario ended: the game quit after " << runner->expectsChecked()
                << " expects held\n";
    } else if (!runner->finished()) {
      std::cerr << "zarn: scenario stopped by --seconds before its end\n";
      code = 1;
    } else {
      std::cout << "scenario passed: " << runner->expectsChecked() << " expects held\n";
    }
  } else {
    for (; frame < maxFrames && !engine->quitRequested(); ++frame) step();
    if (engine->quitRequested()) std::cout << "the game quit\n";
  }
  if (route) {
    try {
      route->Write(mapFile);
      std::cout << "route map written: " << mapFile << '\n';
    } catch (const std::exception& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      code = std::max(code, 5);
    }
  }
  if (profile) {
    const std::string what = !autopilot.empty()      ? "--autopilot " + autopilot
                             : !scenarioFile.empty() ? "--scenario " + scenarioFile
                                                     : "the title menu";
    try {
      profile->Write(profileFile, "zarn run " + what + ": frame time by subsystem");
      std::cout << "profile written: " << profileFile << " and "
                << FrameProfile::JsonBeside(profileFile).string() << '\n';
    } catch (const std::exception& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      code = std::max(code, 5);
    }
  }
  if (recorder) {
    code = recorder->Finish(code);
    recorder.reset();
  }
  std::cout.flush();
  engine.reset();
  Transcript::SetSink({});
  return code;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Memory that keeps growing: it rose in every quarter of the run after the
// first and ends well above where the second quarter began. A soak that
// settles (caches filled, pools warm) stops rising and passes.
bool KeepsGrowing(const std::vector<double>& quarters) {
  if (quarters.size() < 5) return false;
  for (std::size_t i = 2; i < quarters.size(); ++i)
    if (quarters[i] <= quarters[i - 1]) return false;
  return quarters.back() - quarters[1] > std::max(32.0, quarters[1] * 0.25);
}

// Random player input from the title menu into whatever the game reaches;
// with a lead-in scenario, from where that scenario leaves the game (a
// chapter), and again from there after every restart.
// Exit 1 on a fault or memory that keeps growing; a crash ends the process.
int Monkey(const CommonOptions& common, double seconds, std::uint64_t seed, int fps,
           double watchdogMs, const std::string& leadInFile) {
  if (std::getenv("ZARN_QUIET") || common.quiet) log::SetQuiet(true);
  scenario::Script leadIn;
  if (!leadInFile.empty()) {
    try {
      leadIn = scenario::Script::Load(leadInFile);
    } catch (const scenario::Malformed& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      return 2;
    }
  }
  const double dt = 1.0 / fps;
  const long frames = static_cast<long>(seconds * fps + 0.5);
  MonkeyRandom rnd(seed ^ 0x6d6f6e6b6579ULL);
  // The seed of each life after the first: drawn, not counted up, so that
  // the lives of seed 1 and those of seed 2 do not replay each other.
  MonkeyRandom lives(seed);
  std::unique_ptr<Engine> engine;
  std::unique_ptr<MonkeyInput> monkey;
  FrameWatchdog* dog = nullptr;
  long restarts = 0, faults = 0;
  double longest = 0;
  MonkeyInput::Counts c;
  std::set<std::string> reached;
  auto addCounts = [&] {
    if (!monkey) return;
    const MonkeyInput::Counts& m = monkey->counts();
    c.presses += m.presses;
    c.clicks += m.clicks;
    c.touches += m.touches;
    c.pauses += m.pauses;
    c.moves += m.moves;
  };
  // A fresh game, led in and handed to the monkey; 0, or the exit code.
  auto start = [&]() -> int {
    try {
      engine = std::make_unique<Engine>(MakeConfig(common, true));
    } catch (const ContentError& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      return 3;
    }
    dog = Watch(*engine, watchdogMs);
    if (!leadInFile.empty()) {
      scenario::Runner runner(*engine, leadIn, fps);
      for (int wait = runner.Advance(); wait >= 0; wait = runner.Advance())
        for (int i = 0; i < wait && !engine->quitRequested(); ++i) WatchedStep{*engine, dog, dt}();
      if (runner.exitCode() != 0) {
        std::cerr << "zarn: monkey: lead-in: " << runner.message() << '\n';
        return runner.exitCode();
      }
    }
    InputService* input = engine->service<InputService>();
    monkey = std::make_unique<MonkeyInput>(restarts == 0 ? seed : lives.Next(), input->bindings());
    input->SetSource(monkey.get());
    return 0;
  };
  if (const int code = start()) return code;
  const double memStart = ResidentMegabytes();
  std::vector<double> quarters{memStart};
  for (long frame = 0; frame < frames; ++frame) {
    if (dog) dog->BeginFrame();
    engine->Step(dt);
    if (dog) dog->EndFrame();
    // Now and then the player switches the language, as the settings do.
    if (rnd.OneIn(fps * 40))
      if (ObjectRef gm = engine->FindWithTag("GM")) try {
          scenario::SetAtPath(gm, "GameManager.lang", Value(rnd.Below(2)));
        } catch (const GameFault&) {
        }
    if (frame % fps == 0)
      for (const auto& sc : engine->scenes().loaded()) reached.insert(sc->name());
    if ((frame + 1) % std::max(1L, frames / 4) == 0 && quarters.size() < 5)
      quarters.push_back(ResidentMegabytes());
    if (engine->quitRequested()) {
      // The monkey found the Exit button: the player starts the game again.
      faults += engine->faultCount();
      if (dog) longest = std::max(longest, dog->longest());
      addCounts();
      SetFrameProbe(nullptr);
      monkey.reset();
      engine.reset();
      ++restarts;
      if (const int code = start()) return code;
    }
  }
  faults += engine->faultCount();
  if (dog) longest = std::max(longest, dog->longest());
  const std::string lastFault = engine->lastFault();
  addCounts();
  SetFrameProbe(nullptr);
  engine.reset();
  const double memEnd = ResidentMegabytes();
  const bool growing = KeepsGrowing(quarters);

  std::string scenes;
  for (const std::string& n : reached) scenes += (scenes.empty() ? "" : ", ") + n;
  char line[512];
  std::snprintf(line, sizeof line,
                "monkey: seed %llu, %.0f s at %d fps: %ld presses, %ld clicks, %ld touches, "
                "%ld pauses, %ld walks, %ld restarts\n"
                "monkey: scenes reached: %s\n"
                "monkey: faults %ld; longest frame %.1f ms; memory %.1f MB at start, %.1f MB "
                "at the end (quarters:",
                static_cast<unsigned long long>(seed), seconds, fps, c.presses, c.clicks, c.touches,
                c.pauses, c.moves, restarts, scenes.c_str(), faults, longest * 1000, memStart,
                memEnd);
  std::cout << line;
  for (double q : quarters) std::printf(" %.1f", q);
  std::cout.flush();
  std::printf(")\n");
  std::fflush(stdout);
  int code = 0;
  if (faults > 0) {
    std::cerr << "zarn: monkey: " << faults << " faults logged, the last: " << lastFault << '\n';
    code = 1;
  }
  if (growing) {
    std::cerr << "zarn: monkey: memory kept growing\n";
    code = 1;
  }
  return code;
}

// Plays a demo back headless from the start it was recorded from: its
// language and preference store, in a data directory of its own.
int Replay(const CommonOptions& common, const std::string& file, bool transcript) {
  if (std::getenv("ZARN_QUIET") || common.quiet) log::SetQuiet(true);
  Demo demo;
  try {
    demo = Demo::Load(file);
  } catch (const ContentError& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 2;
  }
  if (transcript) Transcript::SetSink([](const std::string& line) { std::cout << line << '\n'; });
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("zarn-replay-" + std::to_string(::getpid()));
  int code = 0;
  {
    std::unique_ptr<Engine> engine;
    try {
      WriteDemoPrefs(demo, dataDir);
      CommonOptions o = common;
      o.dataDir = dataDir.string();
      EngineConfig config = MakeConfig(o, true);
      config.language = demo.language;
      engine = std::make_unique<Engine>(config);
    } catch (const ContentError& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      code = 3;
    }
    if (engine) {
      const ReplayOutcome r =
          PlayDemo(*engine, demo, [](const std::string& line) { std::cout << line << '\n'; });
      if (r.matched) {
        std::cout << "replay matched: " << r.checks << " hashes over " << demo.frames.size()
                  << " frames\n";
      } else {
        std::cerr << "zarn: " << file << ": " << r.message << '\n';
        code = 1;
      }
    }
  }
  std::cout.flush();
  Transcript::SetSink({});
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return code;
}

int Play(const CommonOptions& common, int width, int height, int fullScreenFlags, bool fullScreen,
         const std::string& screenshot, double at, const std::string& scenarioFile,
         const std::string& recordFile) {
  if (std::getenv("ZARN_QUIET") || common.quiet) log::SetQuiet(true);
  window::PlayOptions o;
  o.engine = MakeConfig(common, false);
  o.width = width;
  o.height = height;
  if (fullScreenFlags > 0) o.fullScreen = fullScreen;
  o.screenshot = screenshot;
  o.at = at;
  o.scenario = scenarioFile;
  o.record = recordFile;
  return window::Play(o);
}

// Exit 0 when every file is (now) in the canonical layout; with --check 1
// when one is not; 3 for a file that cannot be read or parsed.
int Fmt(const std::vector<std::string>& files, bool check) {
  int code = 0;
  for (const std::string& f : files) {
    try {
      const bool canonical = FormatSceneFile(f, check);
      if (!canonical && check) {
        std::cerr << f << ": not in the canonical scene layout (run zarn fmt " << f << ")\n";
        code = std::max(code, 1);
      } else if (!canonical) {
        std::cout << "formatted " << f << '\n';
      }
    } catch (const ContentError& e) {
      std::cerr << "zarn: " << e.what() << '\n';
      code = 3;
    }
  }
  return code;
}

// Exit 0 for clean content, 1 with one line per problem, 3 for content
// that cannot be read at all.
int Lint(const std::string& content, const std::vector<std::string>& scenes) {
  log::SetQuiet(true);
  try {
    const std::vector<tools::LintProblem> problems = tools::LintScenes(content, scenes);
    for (const tools::LintProblem& p : problems) std::cout << p.Line() << '\n';
    std::cout.flush();
    if (problems.empty()) return 0;
    std::cerr << "zarn lint: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s")
              << '\n';
    return 1;
  } catch (const ContentError& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 3;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"zarn: a first-person horror and adventure game about alien abductions"};
  app.require_subcommand(1);

  CommonOptions common;
  double seconds = 10;
  int fps = 60;
  std::string scenarioFile;
  bool noTranscript = false;
  CLI::App* run = app.add_subcommand("run", "Run the game headless and print its transcript");
  AddCommon(*run, common);
  CLI::Option* secondsOpt =
      run->add_option("--seconds", seconds, "Seconds of unscaled time to run (default 10)")
          ->check(Number(0, 1e9));
  CLI::Option* fpsOpt =
      run->add_option("--fps", fps, "Fixed frame rate of the run (default 60; an autopilot 30)")
          ->check(Whole(1, 1000));
  run->add_option("--scenario", scenarioFile, "Scenario file to play")->check(CLI::ExistingFile);
  run->add_flag("--no-transcript", noTranscript, "Do not print the transcript");
  std::string recordFile, replayFile;
  run->add_option("--record", recordFile, "Write the run's input and state hashes as a demo")
      ->check(WritableFile("demo", ""));
  CLI::Option* replayOpt =
      run->add_option("--replay", replayFile, "Play a demo back and check its state hashes")
          ->check(CLI::ExistingFile);
  replayOpt->excludes("--scenario")->excludes("--record")->excludes("--seconds");
  std::string autopilot, mapFile;
  run->add_option("--map", mapFile,
                  "Write a top-down PNG of the scene walked the most: its graybox, the route, "
                  "the triggers entered, deaths and enemy paths")
      ->check(WritableFile("map", ".png"));
  CLI::Option* autopilotOpt =
      run->add_option("--autopilot", autopilot,
                      "Play a chapter (island, house, laboratory; default island) from the title "
                      "menu to its closing credits by its playthrough")
          ->expected(0, 1)
          ->check(Chapter())
          ->excludes("--scenario")
          ->excludes("--replay");
  std::string profileFile;
  run->add_option("--profile", profileFile,
                  "Write a PNG plot of every frame's time by subsystem (logic, physics, "
                  "navigation, routines) with the scene loads marked, and the figures as JSON "
                  "beside it")
      ->check(WritableFile("profile", ".png"))
      ->excludes("--replay");
  bool noAdsNetwork = false;
  run->add_flag("--no-ads-network", noAdsNetwork, "Ads never load, as without a network");
  double watchdogMs = 50;
  run->add_option("--watchdog-ms", watchdogMs,
                  "Report frames longer than this many ms of wall time (0: off; default 50)")
      ->check(Number(0, 1e6));
  double monkeySeconds = 0;
  CLI::Option* monkeyOpt =
      run->add_option("--monkey", monkeySeconds,
                      "Play SECONDS with random player input (after --scenario, if given)")
          ->check(Number(0, 1e9))
          ->excludes("--record")
          ->excludes("--replay")
          ->excludes("--autopilot")
          ->excludes("--map")
          ->excludes("--profile");
  std::uint64_t seed = 1;
  run->add_option("--seed", seed, "Seed of the random input (default 1)")
      ->check(Whole<std::uint64_t>(0, UINT64_MAX))
      ->needs(monkeyOpt);

  int width = 0, height = 0;
  bool fullScreen = false;
  std::string screenshot;
  double at = 0;
  CLI::App* play = app.add_subcommand("play", "Play the game in a window");
  AddCommon(*play, common);
  play->add_option("--width", width, "Window width (default: the display settings)")
      ->check(Whole(160, 16384));
  play->add_option("--height", height, "Window height (default: the display settings)")
      ->check(Whole(120, 16384));
  CLI::Option* fullOpt =
      play->add_flag("--fullscreen,!--windowed", fullScreen, "Full screen (or a window)");
  CLI::Option* shotOpt =
      play->add_option("--screenshot", screenshot, "Write a PNG of the window and exit")
          ->check(WritableFile("screenshot", ""));
  play->add_option("--at", at, "Seconds into the game for the screenshot (default 0)")
      ->check(Number(0, 1e9))
      ->needs(shotOpt);
  std::string playScenario;
  play->add_option("--scenario", playScenario, "Scenario file to play in the window")
      ->check(CLI::ExistingFile);
  std::string playRecord;
  play->add_option("--record", playRecord, "Write the session's input and state hashes as a demo")
      ->check(WritableFile("demo", ""));
  std::string playAutopilot;
  play->add_option("--autopilot", playAutopilot,
                   "Play a chapter's playthrough in the window (island, house, laboratory)")
      ->check(Chapter())
      ->excludes("--scenario");

  std::vector<std::string> fmtFiles;
  bool fmtCheck = false;
  CLI::App* fmt = app.add_subcommand("fmt", "Rewrite scene files in the canonical layout");
  fmt->add_option("files", fmtFiles, "Scene files (content/scenes/*.json and their parts)")
      ->required()
      ->check(CLI::ExistingFile);
  fmt->add_flag("--check", fmtCheck, "Change nothing; exit 1 if a file is not in the layout");

  std::vector<std::string> lintScenes;
  std::string lintContent = ZARN_CONTENT_DIR;
  CLI::App* lint =
      app.add_subcommand("lint", "Check content scenes against what the game's code needs");
  lint->add_option("scenes", lintScenes, "Scenes of the build list (default: all)");
  lint->add_option("--content", lintContent, "Content directory")->check(CLI::ExistingDirectory);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and its like are "errors" that exit 0 with their text.
    if (e.get_exit_code() == 0) return app.exit(e);
    return CommandLineError(app, e);
  }
  if (*run && noAdsNetwork) ads::AdService::SetNetworkOverride(false);
  if (*run && *monkeyOpt) return Monkey(common, monkeySeconds, seed, fps, watchdogMs, scenarioFile);
  if (*run && !replayFile.empty()) return Replay(common, replayFile, !noTranscript);
  if (*run && autopilotOpt->count() > 0 && autopilot.empty()) autopilot = "island";
  if (*run && !autopilot.empty() && fpsOpt->count() == 0) fps = tools::kAutopilotFps;
  if (*run)
    return Run(common, seconds, secondsOpt->count() > 0, fps, scenarioFile, !noTranscript,
               recordFile, autopilot, watchdogMs, mapFile, profileFile);
  if (*play && !playAutopilot.empty())
    if (auto code = FindPlaythrough(common, playAutopilot, playScenario)) return *code;
  if (*fmt) return Fmt(fmtFiles, fmtCheck);
  if (*lint) return Lint(lintContent, lintScenes);
  if (*play)
    return Play(common, width, height, static_cast<int>(fullOpt->count()), fullScreen, screenshot,
                at, playScenario, playRecord);
  return 0;
}
