#pragma once
// Small helpers the audio components share: taking the emitters of an
// object and a deterministic dice for the random ambience and footsteps.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace zarn {

using Emitters = std::vector<Ref<AudioSource>>;

// Every sound emitter of the object, in component order.
[[nodiscard]] Emitters EmittersOf(const SceneObject& o);

// A whole number from `lo` to `hi`, both included.
[[nodiscard]] int RandomWhole(int lo, int hi);

}  // namespace zarn
