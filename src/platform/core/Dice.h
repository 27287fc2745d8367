#pragma once
// Random numbers that repeat: one generator per seed, started afresh by
// every new engine, so that a run (and a demo replayed in the same
// process) draws the same numbers in the same order.
#include <cstdint>
#include <random>

namespace zarn {

[[nodiscard]] std::mt19937& Dice(std::uint32_t seed);

}  // namespace zarn
