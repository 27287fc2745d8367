/*
 * Turns scenario text into checked steps and plays them between frames. Parse splits each line,
 * looks up its step and runs that step's check, so a misspelt name stops the load before any step
 * has run. Advance then runs steps until one asks to wait or repeat. A repeating step is polled at
 * each later call and holds back the steps after it. The first failure sets the exit code and
 * message and ends the run.
 */
#include "platform/scenario/Scenario.h"

#include <fstream>
#include <sstream>

#include "platform/core/Transcript.h"

namespace zarn::scenario {

std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only where a token would start, so the '#' in a bare word such as a#b belongs to the
    // word.
    if (c == '#') break;
    if (c == '"') {
      Token t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash at the very end leaves the string open, and the test after the loop
          // reports it.
          if (i >= line.size()) break;
          char e = line[i++];
          switch (e) {
            case 'r':
              t.text += '\r';
              break;
            case 'n':
              t.text += '\n';
              break;
            case 't':
              t.text += '\t';
              break;
            case '"':
              t.text += '"';
              break;
            case '\\':
              t.text += '\\';
              break;
            default:
              throw Malformed(std::string("unknown escape \\") + e);
          }
          continue;
        }
        t.text += d;
      }
      if (!closed) throw Malformed("unterminated string");
      out.push_back(std::move(t));
      continue;
    }
    Token t;
    // Quotes inside a bare word are kept as they are, so has:Door[name="x"] stays one token while
    // its value holds no blank.
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
      t.text += line[i++];
    out.push_back(std::move(t));
  }
  return out;
}

Script Script::Parse(const std::string& text, const std::string& file) {
  Script s;
  s.file = file;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    std::vector<Token> tokens;
    try {
      tokens = Tokenize(line);
    } catch (const Malformed& e) {
      throw Malformed(file + ":" + std::to_string(n) + ": " + e.what());
    }
    // Blank and comment lines make no step but have already been counted in n, so messages show
    // the true line.
    if (tokens.empty()) continue;
    const std::string where = file + ":" + std::to_string(n) + ": ";
    if (tokens[0].quoted) throw Malformed(where + "a step starts with its name");
    const StepEntry* entry = FindStep(tokens[0].text);
    if (!entry) throw Malformed(where + "unknown step \"" + tokens[0].text + "\"");
    Step st;
    st.line = n;
    st.name = tokens[0].text;
    st.args.assign(tokens.begin() + 1, tokens.end());
    if (entry->check) {
      try {
        entry->check(StepArgs(st.args));
      } catch (const Malformed& e) {
        throw Malformed(where + st.name + ": " + e.what());
      }
    }
    s.steps.push_back(std::move(st));
  }
  return s;
}

Script Script::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Malformed(path + ": cannot read the scenario file");
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

Runner::Runner(Engine& engine, Script script, int fps)
    : engine_(engine), script_(std::move(script)), fps_(fps) {}

int Runner::Advance() {
  if (repeat_) {
    const Step& st = script_.steps[repeatStep_];
    StepContext ctx(engine_, st.args, fps_);
    bool more = false;
    try {
      more = repeat_(ctx);
    } catch (const ExpectFailed& e) {
      exitCode_ = 1;
      message_ =
          script_.file + ":" + std::to_string(st.line) + ": " + st.name + " failed: " + e.what();
    } catch (const std::exception& e) {
      exitCode_ = 1;
      message_ =
          script_.file + ":" + std::to_string(st.line) + ": " + st.name + " failed: " + e.what();
    }
    if (exitCode_ != 0) return -1;
    if (more) return 1;
    repeat_ = nullptr;
  }
  while (next_ < script_.steps.size() && exitCode_ == 0) {
    const Step& st = script_.steps[next_++];
    const std::string where = script_.file + ":" + std::to_string(st.line) + ": ";
    StepContext ctx(engine_, st.args, fps_);
    try {
      // Parse has refused names that FindStep does not know, so the entry is used without a test.
      FindStep(st.name)->run(ctx);
      // A failing expect throws before this point and is not counted. The prefix test also takes
      // in names such as expect-near.
      if (st.name.rfind("expect", 0) == 0) ++expects_;
    } catch (const ExpectFailed& e) {
      exitCode_ = 1;
      message_ = where + st.name + " failed: " + e.what();
    } catch (const Malformed& e) {
      exitCode_ = 2;
      message_ = where + e.what();
    } catch (const std::exception& e) {
      exitCode_ = 1;
      message_ = where + st.name + " failed: " + e.what();
    }
    if (exitCode_ != 0) return -1;
    if (ctx.repeat()) {
      repeat_ = ctx.repeat();
      // next_ has already moved past this step, hence the minus one. The first poll comes with the
      // next call, at least one frame later.
      repeatStep_ = next_ - 1;
      return ctx.waitFrames() > 0 ? ctx.waitFrames() : 1;
    }
    if (ctx.waitFrames() > 0) return ctx.waitFrames();
  }
  return -1;
}

}  // namespace zarn::scenario
