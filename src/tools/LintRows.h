#pragma once
// What the tables of LintNeeds*.cpp share.
#include "platform/core/SceneObject.h"
#include "tools/LintNeeds.h"

namespace zarn::tools {

template <class T>
bool Has(const SceneObject& o) {
  return o.GetComponent<T>() != nullptr;
}

// A component an entry must carry, by its check and its name.
struct Carries {
  bool (*has)(const SceneObject&) = nullptr;
  const char* name = nullptr;
};

constexpr ListNeed Need(int id, const char* list, int index, Carries c = {}) {
  return {id, list, index, c.has, c.name};
}
// An entry the code fills while the game runs: the list must reach it, the
// scene may leave it empty.
constexpr ListNeed Slot(int id, const char* list, int index) {
  return {id, list, index, nullptr, nullptr, true};
}

}  // namespace zarn::tools
