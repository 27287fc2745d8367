/*
 * Times a frame between BeginFrame and EndFrame while the probe callbacks fill in what happened in
 * it. BeginFrame clears the phases, the calls and the loading flag, so what the callbacks gather
 * belongs to one frame. EndFrame then updates the longest times and, for a frame over the limit
 * with no scene load, copies the gathered data into a Report, logs it and keeps it. Totals and
 * reports last as long as the watchdog.
 */
#include "platform/soak/FrameWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace zarn {

namespace {

double Since(FrameProbe::Clock::time_point t) {
  return std::chrono::duration<double>(FrameProbe::Clock::now() - t).count();
}

std::string Millis(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f ms", s * 1000);
  return buf;
}

}  // namespace

FrameWatchdog& FrameWatchdog::Attach(Engine& engine, double limitSeconds) {
  auto dog = std::make_unique<FrameWatchdog>(limitSeconds);
  dog->engine_ = &engine;
  FrameWatchdog& ref = engine.AddService(std::move(dog));
  SetFrameProbe(&ref);
  return ref;
}

FrameWatchdog::~FrameWatchdog() {
  // Another watchdog may have become the probe since; clearing it unconditionally would switch
  // that one off.
  if (ActiveFrameProbe() == this) SetFrameProbe(nullptr);
}

void FrameWatchdog::BeginFrame() {
  phases_.clear();
  calls_.clear();
  loading_ = false;
  // Both times start at the same instant, so the first phase is measured from the start of the
  // frame.
  start_ = last_ = Clock::now();
}

// A phase lasts from the previous PhaseEnd to this one, and a phase ending twice in a frame adds
// up: 3 ms and 2 ms give 5 ms. The name is kept as a pointer, so it must live until EndFrame
// copies it.
void FrameWatchdog::PhaseEnd(const char* name) {
  const auto now = Clock::now();
  const double s = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // The engine names its phases by literals, the same pointer each time, so
  // the names are compared only for a phase not seen yet this frame.
  for (auto& [n, t] : phases_)
    if (n == name) {
      t += s;
      return;
    }
  for (auto& [n, t] : phases_)
    if (std::strcmp(n, name) == 0) {
      t += s;
      return;
    }
  phases_.emplace_back(name, s);
}

void FrameWatchdog::Call(const Component& c, const char* callback, double seconds) {
  // Only slow calls are named: building the name of every call would be
  // most of the cost of watching.
  if (seconds < kNamedCall) return;
  calls_.emplace_back(c.describeForLog() + " " + callback, seconds);
}

void FrameWatchdog::OnSceneLoaded(Scene& /*scene*/) {
  loading_ = true;
}
void FrameWatchdog::OnSceneUnloading(Scene& /*scene*/) {
  loading_ = true;
}

bool FrameWatchdog::EndFrame() {
  const double s = Since(start_);
  // Updated before the loading test, so load frames count here but not in longest_.
  longestWithLoads_ = std::max(longestWithLoads_, s);
  if (loading_) return false;
  if (s > longest_) {
    longest_ = s;
    longestFrame_ = engine_ ? engine_->time().frameCount : 0;
  }
  // A frame of exactly the limit is not slow.
  if (s <= limit_) return false;
  ++slowFrames_;
  Report r;
  r.frame = engine_ ? engine_->time().frameCount : 0;
  r.gameTime = engine_ ? engine_->time().time : 0;
  r.seconds = s;
  for (const auto& [n, t] : phases_) r.phases.emplace_back(n, t);
  auto slowest = [](const auto& a, const auto& b) { return a.second > b.second; };
  std::stable_sort(r.phases.begin(), r.phases.end(), slowest);
  r.calls = calls_;
  std::stable_sort(r.calls.begin(), r.calls.end(), slowest);
  if (r.calls.size() > 5) r.calls.resize(5);
  log::Warn(r.Line());
  // After a hundred reports, slow frames are still logged and counted, just not stored.
  if (reports_.size() < 100) reports_.push_back(std::move(r));
  return true;
}

std::string FrameWatchdog::Report::Line() const {
  char head[96];
  std::snprintf(head, sizeof head, "slow frame %ld at %.2f s: ", frame, gameTime);
  std::string out = head + Millis(seconds);
  out += "; phases:";
  int shown = 0;
  for (const auto& [n, t] : phases) {
    // The phases are sorted slowest first, so the first one under kNamedCall ends the list: 30, 12
    // and 0.4 ms show two.
    if (shown == 3 || t < kNamedCall) break;
    out += (shown++ ? ", " : " ") + n + " " + Millis(t);
  }
  if (!calls.empty()) {
    out += "; calls:";
    for (std::size_t i = 0; i < calls.size(); ++i)
      out += (i ? ", " : " ") + calls[i].first + " " + Millis(calls[i].second);
  }
  return out;
}

}  // namespace zarn
