#include "effects/RandomRange.h"

#include <random>

namespace zarn {

float RandomRange(float lo, float hi) {
  static std::mt19937 dice(19690720u);
  const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(dice);
  return lo + (hi - lo) * u;
}

}  // namespace zarn
