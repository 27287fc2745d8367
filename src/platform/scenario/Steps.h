#pragma once
// The scenario language's steps. Each step is a named handler with a check
// of its arguments; back ends register their own steps (input steps, for
// example) from their sources:
//
//   static const bool reg = scenario::RegisterStep(
//       "press", [](StepContext& ctx) { ... },
//       [](const StepArgs& a) { a.Count(1, StepArgs::kAny); });
//
// The check runs when the file is read, so that a malformed step fails the
// scenario (exit code 2) before anything runs; it sees only the words, not
// the game. What depends on the game (whether an object exists, a field's
// type, an operation's arguments) is found out when the step runs.
#include <functional>
#include <initializer_list>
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

// The words of one step, with the checks that reading the file and running
// the step share. Every check that fails throws Malformed.
class StepArgs {
 public:
  static constexpr std::size_t kAny = static_cast<std::size_t>(-1);
  // Longest wait and frame count: a wait of a million seconds already runs
  // for days, and the frames of any wait stay an int at up to 1000 fps.
  static constexpr double kMaxWaitSeconds = 1e6;
  static constexpr int kMaxFrames = 1'000'000'000;

  explicit StepArgs(std::vector<Token> args) : args_(std::move(args)) {}

  [[nodiscard]] const std::vector<Token>& args() const { return args_; }
  [[nodiscard]] std::size_t size() const { return args_.size(); }
  [[noreturn]] void Bad(const std::string& what) const { throw Malformed(what); }

  // Between `min` and `max` arguments (kAny: no upper bound).
  void Count(std::size_t min, std::size_t max) const;
  [[nodiscard]] const std::string& Word(std::size_t i) const;
  // A finite number, in [lo, hi] when given.
  [[nodiscard]] double Number(std::size_t i) const;
  [[nodiscard]] double Number(std::size_t i, double lo, double hi) const;
  // A whole number in [lo, hi].
  [[nodiscard]] int WholeNumber(std::size_t i, int lo, int hi) const;
  [[nodiscard]] bool Bool(std::size_t i) const;
  // One of `words`.
  [[nodiscard]] const std::string& OneOf(std::size_t i,
                                         std::initializer_list<const char*> words) const;
  // An object selector at i, then a COMPONENT.FIELD path if one follows:
  // checks both and returns the index after them. With `needPath`, the path
  // must be there.
  std::size_t CheckTarget(std::size_t i, bool needPath = false) const;
  // A COMPONENT.FIELD[i].FIELD path: no empty parts, indexes whole numbers.
  void CheckPath(std::size_t i) const;
  // A value as Literal reads it: a finite number, a well-formed vector, or
  // anything else (strings, true/false, none, selectors).
  void CheckLiteral(std::size_t i) const;
  // The words from..to (not included) as written, for messages.
  [[nodiscard]] std::string Joined(std::size_t from, std::size_t to) const;

  // Whether argument i is an object selector, or a path whose first part
  // names a component type.
  [[nodiscard]] bool IsSelector(std::size_t i) const;
  [[nodiscard]] bool IsPath(std::size_t i) const;

 protected:
  std::vector<Token> args_;
};

class StepContext : public StepArgs {
 public:
  StepContext(Engine& engine, std::vector<Token> args, int fps)
      : StepArgs(std::move(args)), engine_(engine), fps_(fps) {}

  [[nodiscard]] Engine& engine() const { return engine_; }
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
  void Print(const std::string& text) const;

  // Argument i as a value: numbers, true/false, quoted strings, vectors
  // (x,y,z), selectors as the object they find, other bare words as
  // strings. Bad() if missing or malformed.
  [[nodiscard]] Value Literal(std::size_t i) const;

  // An object selector at argument i (tag:, name:, has:, SCENE:/Path), optionally
  // followed by COMPONENT.FIELD path; `next` receives the index after what was used.
  // The result is the object or the value the field path leads to.
  [[nodiscard]] Value Target(std::size_t i, std::size_t* next = nullptr) const;
  // As Target, but must end on an object (a component gives its object).
  [[nodiscard]] ObjectRef TargetObject(std::size_t i, std::size_t* next = nullptr) const;

 private:
  Engine& engine_;
  int fps_;
  int waitFrames_ = 0;
  Poll repeat_;
};

using StepHandler = std::function<void(StepContext&)>;
using StepCheck = std::function<void(const StepArgs&)>;
bool RegisterStep(std::string name, StepHandler handler, StepCheck check);

struct StepEntry {
  StepHandler run;
  StepCheck check;
};
[[nodiscard]] const StepEntry* FindStep(const std::string& name);

// Resolves a selector alone: tag:TAG, name:NAME, has:COMPONENT, SCENE:/Path,
// and has:COMPONENT[FIELD=VALUE], the first active object whose COMPONENT's
// field has that value.
[[nodiscard]] ObjectRef ResolveSelector(Engine& engine, const std::string& selector);
// Follows "Component.field[1].sub" from an object; throws GameFault when it cannot.
[[nodiscard]] Value FollowPath(ObjectRef obj, const std::string& path);
// Sets the field (or list entry) the path ends on; throws GameFault when the
// path leads nowhere or the value does not fit the field.
void SetAtPath(ObjectRef obj, const std::string& path, const Value& value);

}  // namespace zarn::scenario
