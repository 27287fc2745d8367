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

// Lowers the emitter's volume by the frame time every frame until it is
// silent, then stops it and takes its clip away. Started by the component
// that owns the fade, so it dies with it.
Routine FadeOutAndStop(Ref<AudioSource> a);

// A whole number from `lo` to `hi`, both included.
[[nodiscard]] int RandomWhole(int lo, int hi);

}  // namespace zarn
