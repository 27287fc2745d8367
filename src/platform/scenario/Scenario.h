#pragma once
// Scenario files: one step per line, run between frames of a headless run.
// See docs/scenarios.md for the language.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scenario/Steps.h"

namespace zarn::scenario {

struct Step {
  int line = 0;
  std::string name;
  std::vector<Token> args;
};

// Splits one line into tokens: words and double-quoted strings with \r \n \t
// \" \\ escapes; '#' outside quotes starts a comment. Throws Malformed.
std::vector<Token> Tokenize(const std::string& line);

class Script {
 public:
  // Checks every step's arguments; throws Malformed naming the line.
  static Script Parse(const std::string& text, const std::string& file);
  static Script Load(const std::string& path);
  std::string file;
  std::vector<Step> steps;
};

class Runner {
 public:
  Runner(Engine& engine, Script script, int fps);
  // Runs steps up to the next wait. Returns the frames to step before the
  // next call, or -1 once the script has ended (or failed).
  int Advance();
  [[nodiscard]] bool finished() const {
    return (next_ >= script_.steps.size() && !repeat_) || exitCode_ != 0;
  }
  // 0 every expect held, 1 an expect failed, 2 malformed.
  [[nodiscard]] int exitCode() const { return exitCode_; }
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] int expectsChecked() const { return expects_; }
  // The file line of the step last run (0 before the first), for progress.
  [[nodiscard]] int line() const {
    return next_ == 0 ? 0 : script_.steps[std::min(next_, script_.steps.size()) - 1].line;
  }
  [[nodiscard]] const std::string& file() const { return script_.file; }

 private:
  Engine& engine_;
  Script script_;
  int fps_;
  std::size_t next_ = 0;
  int exitCode_ = 0;
  int expects_ = 0;
  std::string message_;
  StepContext::Poll repeat_;  // the step still playing, if any
  std::size_t repeatStep_ = 0;
};

}  // namespace zarn::scenario
