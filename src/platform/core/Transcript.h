#pragma once
// The run's transcript: one line per observable event, with the game time,
//   [  12.30] text /HUD/Subtitle: "..."
// Off unless a sink is set (zarn run prints it; tests capture it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::Transcript {

using Sink = std::function<void(const std::string& line)>;
void SetSink(Sink sink);
[[nodiscard]] bool enabled();
void Line(std::string_view text);
// Quotes a text for a transcript line: "..." with \r, \n and \" escaped.
[[nodiscard]] std::string Quote(std::string_view text);

// Keeps every line while alive; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view needle) const;

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace zarn::Transcript
