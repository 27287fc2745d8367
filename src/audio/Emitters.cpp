/*
 * Shared audio helpers: collecting an object's emitters, rolling repeatable random numbers and
 * fading an emitter to silence.
 */
#include "audio/Emitters.h"

#include <random>

#include "platform/core/Dice.h"

namespace zarn {

Emitters EmittersOf(const SceneObject& o) {
  Emitters out;
  for (AudioSource* a : o.GetComponents<AudioSource>()) out.emplace_back(a);
  return out;
}

int RandomWhole(int lo, int hi) {
  // Fixed seed: headless runs and their transcripts repeat exactly.
  return std::uniform_int_distribution<int>(lo, hi)(Dice(20240501u));
}

Routine FadeOutAndStop(Ref<AudioSource> a) {
  while (a->volume > 0.01f) {
    a->volume -= Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop ends at 0.01 or below, not at exact zero, so the volume is set here.
  a->volume = 0;
  a->Stop();
  a->SetClip(AssetRef<AudioClip>());
}

}  // namespace zarn
