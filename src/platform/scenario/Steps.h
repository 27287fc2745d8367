#pragma once
// The scenario language's steps. Each step is a named handler; back ends
// register their own steps (input steps, for example) from their sources:
//
//   static const bool reg = scenario::RegisterStep("press", [](StepContext& ctx) { ... });
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Value.h"

namespace zarn::scenario {

struct Token {
  std::string text;
  bool quoted = false;  // a double-quoted string (escapes already applied)
};

// Thrown by a failed expect: exit code 1.
struct ExpectFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Thrown for a step that cannot be understood: exit code 2.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StepContext {
 public:
  StepContext(Engine& engine, std::vector<Token> args, int fps)
      : engine_(engine), args_(std::move(args)), fps_(fps) {}

  [[nodiscard]] Engine& engine() const { return engine_; }
  [[nodiscard]] const std::vector<Token>& args() const { return args_; }
  [[nodiscard]] int fps() const { return fps_; }
  // Frames the runner steps before the next step runs (wait, frames).
  void WaitFrames(int n) { waitFrames_ = n; }
  [[nodiscard]] int waitFrames() const { return waitFrames_; }
  // A step that plays over several frames (walk-to, look-at): `poll` runs
  // before every following frame, with this step's arguments, until it
  // returns false; it may Fail() like the step itself.
  using Poll = std::function<bool(StepContext&)>;
  void Repeat(Poll poll) { repeat_ = std::move(poll); }
  [[nodiscard]] const Poll& repeat() const { return repeat_; }

  [[noreturn]] void Fail(const std::string& what) const { throw ExpectFailed(what); }
  [[noreturn]] void Bad(const std::string& what) const { throw Malformed(what); }
  void Print(const std::string& text) const;

  // Argument i as a value: numbers, true/false, quoted strings, bare words
  // as strings. Bad() if missing.
  [[nodiscard]] Value Literal(std::size_t i) const;
  [[nodiscard]] double Number(std::size_t i) const;
  [[nodiscard]] const std::string& Word(std::size_t i) const;

  // An object selector at argument i (tag:, name:, has:, SCENE:/Path), optionally
  // followed by COMPONENT.FIELD path; `next` receives the index after what was used.
  // The result is the object or the value the field path leads to.
  [[nodiscard]] Value Target(std::size_t i, std::size_t* next = nullptr) const;
  // As Target, but must end on an object (a component gives its object).
  [[nodiscard]] ObjectRef TargetObject(std::size_t i, std::size_t* next = nullptr) const;

 private:
  Engine& engine_;
  std::vector<Token> args_;
  int fps_;
  int waitFrames_ = 0;
  Poll repeat_;
};

using StepHandler = std::function<void(StepContext&)>;
bool RegisterStep(std::string name, StepHandler handler);
[[nodiscard]] const StepHandler* FindStep(const std::string& name);

// has:COMPONENT[FIELD=VALUE]: the first active object whose COMPONENT's
// field matches (PlayerSteps.cpp).
[[nodiscard]] ObjectRef ResolveHasWhere(Engine& engine, const std::string& spec);
// Resolves a selector alone: tag:TAG, name:NAME, has:COMPONENT, SCENE:/Path.
[[nodiscard]] ObjectRef ResolveSelector(Engine& engine, const std::string& selector);
// Follows "Component.field[1].sub" from an object; throws GameFault when it cannot.
[[nodiscard]] Value FollowPath(ObjectRef obj, const std::string& path);

}  // namespace zarn::scenario
