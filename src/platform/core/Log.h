#pragma once
// The developer console. Game code writes its short log words with
// Debug::Log; they reach the console and the run's transcript.
#include <string>
#include <string_view>

namespace zarn {

enum class LogLevel { Debug, Info, Warn, Error, Off };

namespace Debug {
void Log(std::string_view word);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

namespace log {
void SetLevel(LogLevel level);
void SetQuiet(bool quiet);
[[nodiscard]] bool Quiet();
void Debug(std::string_view text);
void Info(std::string_view text);
void Warn(std::string_view text);
void Error(std::string_view text);
}  // namespace log

}  // namespace zarn
