// zarn: the game's command line.
//   zarn run   headless, deterministic run of the base scene (transcript on stdout)
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/core/Core.h"
#include "platform/scenario/Scenario.h"

using namespace zarn;

namespace {

struct CommonOptions {
  std::string content = ZARN_CONTENT_DIR;
  std::string dataDir;
  std::string lang;
  bool quiet = false;
};

void AddCommon(CLI::App& cmd, CommonOptions& o) {
  cmd.add_option("--content", o.content, "Content directory (scenes, assets, bindings)")
      ->check(CLI::ExistingDirectory);
  cmd.add_option("--data-dir", o.dataDir, "Where the preference store lives");
  cmd.add_option("--lang", o.lang, "System language to report: en or es")
      ->check(CLI::IsMember({"en", "es"}));
  cmd.add_flag("--quiet", o.quiet, "Only errors on the console log");
}

EngineConfig MakeConfig(const CommonOptions& o, bool headless) {
  EngineConfig c;
  c.contentDir = o.content;
  c.dataDir = o.dataDir;
  c.language = o.lang == "es" ? "es_ES" : o.lang == "en" ? "en_US" : "";
  c.headless = headless;
  return c;
}

int Run(const CommonOptions& common, double seconds, bool secondsGiven, int fps,
        const std::string& scenarioFile, bool transcript) {
  if (std::getenv("ZARN_QUIET") || common.quiet) log::SetQuiet(true);
  if (transcript) Transcript::SetSink([](const std::string& line) { std::cout << line << '\n'; });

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

  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(MakeConfig(common, true));
  } catch (const ContentError& e) {
    std::cerr << "zarn: " << e.what() << '\n';
    return 3;
  }

  const double dt = 1.0 / fps;
  const long maxFrames = secondsGiven || scenarioFile.empty()
                             ? static_cast<long>(seconds * fps + 0.5)
                             : static_cast<long>(3600) * fps;
  long frame = 0;
  int code = 0;
  if (!scenarioFile.empty()) {
    runner = std::make_unique<scenario::Runner>(*engine, std::move(script), fps);
    int wait = runner->Advance();
    while (wait >= 0 && frame < maxFrames && !engine->quitRequested()) {
      for (int i = 0; i < wait && frame < maxFrames; ++i, ++frame) engine->Step(dt);
      wait = runner->Advance();
    }
    code = runner->exitCode();
    if (code != 0) {
      std::cerr << "zarn: " << runner->message() << '\n';
    } else if (!runner->finished()) {
      std::cerr << "zarn: scenario stopped by --seconds before its end\n";
      code = 1;
    } else {
      std::cout << "scenario passed: " << runner->expectsChecked() << " expects held\n";
    }
  } else {
    for (; frame < maxFrames && !engine->quitRequested(); ++frame) engine->Step(dt);
  }
  std::cout.flush();
  engine.reset();
  Transcript::SetSink({});
  return code;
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
          ->check(CLI::NonNegativeNumber);
  run->add_option("--fps", fps, "Fixed frame rate of the run")->check(CLI::Range(1, 1000));
  run->add_option("--scenario", scenarioFile, "Scenario file to play")->check(CLI::ExistingFile);
  run->add_flag("--no-transcript", noTranscript, "Do not print the transcript");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (*run)
    return Run(common, seconds, secondsOpt->count() > 0, fps, scenarioFile, !noTranscript);
  return 0;
}
