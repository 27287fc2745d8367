/*
 * Maps a draw between 0 and 1 linearly onto the range: lo 6, hi 2 and a draw of 0.25 give 5.
 */
#include "effects/RandomRange.h"

#include <random>

#include "platform/core/Dice.h"

namespace zarn {

float RandomRange(float lo, float hi) {
  const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(Dice(19690720u));
  return lo + (hi - lo) * u;
}

}  // namespace zarn
