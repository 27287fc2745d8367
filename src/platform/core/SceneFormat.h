#pragma once
// The one layout scene files are written in, so that a person can read them
// and a review shows what changed: an object's name, tag, layer and transform
// on its first line, each component on one line where it fits (fields in the
// order the component declares them), children indented under their parent,
// short lists inline and long lists of numbers wrapped like text. Values that
// equal what the loader assumes anyway (tag "Untagged", layer 0, active,
// zero position and rotation, unit scale, empty lists) are left out.
//
// Formatting changes only the layout and that default noise: the loaded
// scene is the same before and after, and formatting twice changes nothing.
#include <filesystem>
#include <string>

#include "platform/core/Value.h"

namespace zarn {

inline constexpr int kSceneLineWidth = 100;

// The canonical text of a scene file (or of a scene part, or the build list).
[[nodiscard]] std::string FormatSceneText(const Json& doc);

// Reads `path` and rewrites it in the canonical layout when it differs.
// With `checkOnly` it only says whether the file is already in it. Returns
// true when the file is (or, with `checkOnly`, was) in the canonical layout.
// Throws ContentError when the file cannot be read, parsed or written.
bool FormatSceneFile(const std::filesystem::path& path, bool checkOnly);

}  // namespace zarn
