#include "audio/Emitters.h"

#include <random>

namespace zarn {

Emitters EmittersOf(const SceneObject& o) {
  Emitters out;
  for (AudioSource* a : o.GetComponents<AudioSource>()) out.emplace_back(a);
  return out;
}

int RandomWhole(int lo, int hi) {
  // Fixed seed: headless runs and their transcripts repeat exactly.
  static std::mt19937 dice(20240501u);
  return std::uniform_int_distribution<int>(lo, hi)(dice);
}

}  // namespace zarn
