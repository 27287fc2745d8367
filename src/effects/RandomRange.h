#pragma once
// The effects' own dice: flicker times and the film grain come from a
// fixed seed, so headless runs and their transcripts repeat exactly, and a
// film effect drawing every frame does not shift the dice of the ambience.
namespace zarn {

// A number from `lo` to `hi` (either may be the larger one).
[[nodiscard]] float RandomRange(float lo, float hi);

}  // namespace zarn
