#pragma once
// A scene composed of several files. The scene's own file names its parts,
// `"include": ["Island/ground", "Island/hotel"]` (paths below content/scenes,
// without ".json"); a part has the same form as a scene file and may include
// parts of its own. The objects and templates of every part join the one
// scene, so "/Path" and "Island:/Path" references and "template:Name" reach
// across all of them. The island grows in parts so that several people can
// add to it at once without editing the same file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace zarn {

struct ScenePart {
  std::string name;  // "Island", "Island/ground"
  std::string file;  // for messages
  const Json* doc = nullptr;
};

// Reads a scene file by name (cached by the caller). Throws ContentError when
// the file is missing or malformed.
using ScenePartReader = std::function<const Json&(std::string_view name, std::string* file)>;

// The scene's own document first, then its parts depth first in include
// order; a part that two files include joins once. Throws ContentError naming
// the including file for a malformed include list, a part that cannot be
// read, or a part that includes itself through others.
[[nodiscard]] std::vector<ScenePart> CollectSceneParts(std::string_view name, const Json& doc,
                                                       const std::string& file,
                                                       const ScenePartReader& read);

}  // namespace zarn
