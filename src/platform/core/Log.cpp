/*
 * Sends messages to one colored stderr logger, and the short words of Debug::Log also to the
 * transcript. The logger's level and the quiet flag are shared by the whole process. Warnings and
 * errors pass only through the level, while Debug::Log checks the quiet flag as well.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/Transcript.h"

namespace zarn {
namespace {
bool g_quiet = false;

spdlog::logger& Console() {
  // Created once on first use: spdlog registers the logger by name and throws if "zarn" is
  // registered twice.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("zarn");
    l->set_pattern("%^%l%$: %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}
}  // namespace

namespace Debug {
// The transcript gets the word whatever the console settings are. The console prints it at debug
// level, so it stays hidden at the initial info level.
void Log(std::string_view word) {
  if (Transcript::enabled()) Transcript::Line(std::string("log: ") + std::string(word));
  if (!g_quiet) Console().debug("{}", word);
}
void LogWarning(std::string_view text) { log::Warn(text); }
void LogError(std::string_view text) { log::Error(text); }
}  // namespace Debug

namespace log {
void SetLevel(LogLevel level) {
  // Indexed by the value of LogLevel, so the entries must keep the order of that enum.
  static const spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                  spdlog::level::warn, spdlog::level::err,
                                                  spdlog::level::off};
  Console().set_level(map[static_cast<int>(level)]);
}
// Replaces any level set before: turning quiet off goes back to Info, not to the earlier level.
void SetQuiet(bool quiet) {
  g_quiet = quiet;
  SetLevel(quiet ? LogLevel::Error : LogLevel::Info);
}
bool Quiet() { return g_quiet; }
void Debug(std::string_view text) { Console().debug("{}", text); }
void Info(std::string_view text) { Console().info("{}", text); }
void Warn(std::string_view text) { Console().warn("{}", text); }
void Error(std::string_view text) { Console().error("{}", text); }
}  // namespace log

}  // namespace zarn
