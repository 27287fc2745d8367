#pragma once
// Sounds for clips that ship no recording: generated from the clip's name
// and kind so that every clip is audible and told apart by ear. Effects are
// a short tone sweep or noise burst, voices a run of formant blips, ambient
// clips soft filtered noise, music a slow pad. Ambient and music loops join
// without a click. A clip whose manifest `file` exists plays that instead
// (WAV, or OGG Vorbis).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace zarn::window {

struct SampleBuffer {
  int rate = 48000;
  std::vector<float> mono;  // -1..1
  bool generated = true;    // false: decoded from the clip's file

  [[nodiscard]] double seconds() const {
    return rate > 0 ? static_cast<double>(mono.size()) / rate : 0;
  }
};

// Music pads are this long and loop however long the clip says it is.
inline constexpr double kPadLoopSeconds = 8.0;

[[nodiscard]] SampleBuffer Synthesize(const AudioClip& clip, int rate);
// Reads a WAV or OGG file as mono at `rate`; false when it cannot.
bool DecodeFile(const std::filesystem::path& file, int rate, SampleBuffer& out,
                std::string* error = nullptr);
// The clip's file (relative to the content directory) when it decodes,
// else its placeholder.
[[nodiscard]] SampleBuffer LoadClip(const AudioClip& clip, const std::filesystem::path& contentDir,
                                    int rate);

}  // namespace zarn::window
