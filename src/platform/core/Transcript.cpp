/*
 * Stamps lines with the game time and hands them to one sink shared by the whole program. A
 * Capture replaces that sink, forwards to the one it found and restores it when destroyed, so
 * nested captures must end in reverse order.
 */
#include "platform/core/Transcript.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace zarn::Transcript {
namespace {
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
bool enabled() { return static_cast<bool>(CurrentSink()); }

void Line(std::string_view text) {
  Sink& sink = CurrentSink();
  if (!sink) return;
  const Engine* e = Engine::tryCurrent();
  // Lines written while no engine is current are stamped 0.00.
  const double t = e ? const_cast<Engine*>(e)->time().time : 0.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%7.2f] ", t);
  sink(std::string(stamp) + std::string(text));
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

Capture::Capture() : previous_(CurrentSink()) {
  // The sink holds this object's address, so the Capture must stay in place until its destructor
  // runs.
  SetSink([this](const std::string& line) {
    lines_.push_back(line);
    if (previous_) previous_(line);
  });
}
Capture::~Capture() { SetSink(previous_); }
bool Capture::Contains(std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace zarn::Transcript
