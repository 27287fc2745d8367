#pragma once
// The seeded layout generator of the reference workloads.
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace zarn::bench {

inline constexpr std::uint64_t kSeed = 12345;

// One layout generator per run, so that a layout is the same on every run.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = kSeed) : gen_(seed) {}
  [[nodiscard]] double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(gen_);
  }
  // x and z independently uniform in [-half, +half].
  [[nodiscard]] Vec2 InSquare(double half) {
    const double x = Uniform(-half, half);
    const double z = Uniform(-half, half);
    return {static_cast<float>(x), static_cast<float>(z)};
  }
  // A uniform random horizontal unit direction (x, z).
  [[nodiscard]] Vec2 Heading() {
    const double a = Uniform(0, 2 * 3.14159265358979323846);
    return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace zarn::bench
