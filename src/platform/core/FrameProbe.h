#pragma once
// Wall time spent inside a frame, for the frame watchdog of `zarn run`.
// While a probe is set, Engine::Step reports the end of each of its phases
// and the time of every component callback and routine resume; without one
// nothing is measured. One probe for the process: it watches whichever
// engine steps.
#include <chrono>

namespace zarn {

class Component;

class FrameProbe {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~FrameProbe() = default;
  // The phase `name` of the frame ended now.
  virtual void PhaseEnd(const char* name) = 0;
  // One callback (or "routine") of `c` took `seconds` of wall time.
  virtual void Call(const Component& c, const char* callback, double seconds) = 0;
};

// The probe every engine reports to; null for none.
void SetFrameProbe(FrameProbe* probe);
[[nodiscard]] FrameProbe* ActiveFrameProbe();

// Times `f` as a call of `c` when a probe is set.
template <class F>
inline void ProbedCall(FrameProbe* probe, const Component& c, const char* callback, F&& f) {
  if (!probe) {
    f();
    return;
  }
  const auto t0 = FrameProbe::Clock::now();
  f();
  probe->Call(c, callback, std::chrono::duration<double>(FrameProbe::Clock::now() - t0).count());
}

}  // namespace zarn
