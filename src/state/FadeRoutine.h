#pragma once
// The little routine every director, loader and cinematic uses to fade the
// screen after a delay:
//
//   StartRoutine(FadeAfter(0.7f, true, 0.7f));  // black over 0.7 s, 0.7 s from now
//
// It waits `sec` of game time and then calls CustomeFade(val, time) on the
// Fade of the "GM" object; without one it does nothing. It belongs to the
// component that starts it and dies with it.
#include "platform/core/Routine.h"

namespace zarn {

Routine FadeAfter(float sec, bool val, float time);

}  // namespace zarn
