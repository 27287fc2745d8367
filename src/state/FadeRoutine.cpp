/*
 * Delays a fade, looking up the fader only after the wait.
 */
#include "state/FadeRoutine.h"

#include "state/Fade.h"

namespace zarn {

Routine FadeAfter(float sec, bool val, float time) {
  co_await Wait(sec);
  if (auto* fade = FindWithTag<Fade>("GM")) fade->CustomeFade(val, time);
}

}  // namespace zarn
