#pragma once
// `zarn lint`: every content scene checked against what the game's code
// needs of it, one line per problem naming the file, the object and the
// field. Scenes that do not load at all (a dangling reference, a bad value)
// are problems too, with the loader's own message.
#include <filesystem>
#include <string>
#include <vector>

namespace zarn::tools {

struct LintProblem {
  std::string file;    // the scene file or part holding the object
  std::string object;  // "Island:/Triggers/Tr03"
  std::string field;   // "Tr_Events.objects[2]"
  std::string what;
  [[nodiscard]] std::string Line() const;
};

// Lints the named scenes, or every scene of the build list when `scenes` is
// empty. Throws ContentError for content that cannot be read at all (no
// base scene, no build list) or a scene name that is not in the build list.
[[nodiscard]] std::vector<LintProblem> LintScenes(const std::filesystem::path& contentDir,
                                                  const std::vector<std::string>& scenes);

}  // namespace zarn::tools
