/*
 * Flattens a scene document and the parts it includes into one list. CollectSceneParts seeds a
 * Collector with the scene itself, and Add recurses through the include lists, keeping the names
 * being followed on a stack. The list stores pointers to the documents, so the scene's document
 * and those the reader returns must outlive it.
 */
#include "platform/core/SceneParts.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace zarn {

namespace {

// Part names stay below the scenes folder: no absolute paths, no "..".
bool SafePartName(std::string_view n) {
  if (n.empty() || n.front() == '/' || n.back() == '/' || n.find('\\') != n.npos) return false;
  std::size_t start = 0;
  while (start <= n.size()) {
    // For the last segment find gives npos, which min turns into the size, and start then passes
    // the size and ends the loop: "Island/ground" (13 characters) yields 0 to 6, then 7 to 13.
    const std::size_t end = std::min(n.find('/', start), n.size());
    const std::string_view seg = n.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

struct Collector {
  const ScenePartReader& read;
  std::vector<ScenePart> parts;
  std::vector<std::string> stack;  // the chain of includes being followed

  void Add(const std::string& name, const Json& doc, const std::string& file) {
    parts.push_back({name, file, &doc});
    if (!doc.is_object() || !doc.contains("include")) return;
    const Json& list = doc["include"];
    if (!list.is_array())
      throw ContentError(file + ": \"include\" must be a list of scene part names");
    stack.push_back(name);
    for (const Json& entry : list) {
      if (!entry.is_string() || !SafePartName(entry.get<std::string>()))
        throw ContentError(file + ": include " + entry.dump() +
                           ": expected a part name below the scenes folder, such as "
                           "\"Island/ground\"");
      const std::string part = entry.get<std::string>();
      // Must come before the duplicate test: a part on the stack is already in parts too and would
      // be skipped silently instead of reported as "A -> B -> A".
      if (std::find(stack.begin(), stack.end(), part) != stack.end()) {
        std::string chain;
        for (const std::string& s : stack) chain += s + " -> ";
        throw ContentError(file + ": include \"" + part + "\" makes a cycle (" + chain + part +
                           ")");
      }
      if (std::any_of(parts.begin(), parts.end(),
                      [&](const ScenePart& p) { return p.name == part; }))
        continue;
      std::string partFile;
      const Json* partDoc = nullptr;
      try {
        partDoc = &read(part, &partFile);
      } catch (const ContentError& e) {
        // The recursive Add stays outside this try, so an error from a deeper level is not
        // prefixed again by each includer.
        throw ContentError(file + ": include \"" + part + "\": " + e.what());
      }
      Add(part, *partDoc, partFile);
    }
    stack.pop_back();
  }
};

}  // namespace

std::vector<ScenePart> CollectSceneParts(std::string_view name, const Json& doc,
                                         const std::string& file, const ScenePartReader& read) {
  Collector c{read, {}, {}};
  c.Add(std::string(name), doc, file);
  return std::move(c.parts);
}

}  // namespace zarn
