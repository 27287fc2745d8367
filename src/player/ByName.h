#pragma once
// Reaching components by their reflected names. The player calls into
// directors, doors, weapons and objects that land with other chapters'
// work; until a component or operation is there, the call is logged once
// (what was asked) and does nothing, and it starts working the day the
// component declares it. Nothing here pretends the call happened.
//
//   byname::Call(FindWithTag("SME"), "Scene_Events", "SkipPrologue");
//   if (auto mag = byname::Get(weapon, "mag")) ...
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"

namespace zarn::byname {

// The component of that type on the object (none for a missing object).
[[nodiscard]] Component* On(const SceneObject* o, std::string_view type);
// The same on the object or its children, inactive ones included.
[[nodiscard]] Component* InChildren(const SceneObject* o, std::string_view type);

// Calls `op` on the object's `type` component. False, logged once per
// type and operation, when either is missing; an object that is missing
// only returns false (lookups that find nothing do nothing).
bool Call(const SceneObject* o, std::string_view type, std::string_view op,
          std::vector<Value> args = {});
bool Call(Component* c, std::string_view op, std::vector<Value> args = {});

// A reflected field of the component, or none (logged once) when absent.
[[nodiscard]] std::optional<Value> Get(Component* c, std::string_view field);
[[nodiscard]] std::optional<Value> GetAt(Component* c, std::string_view field, int index);
bool Set(Component* c, std::string_view field, const Value& v);
bool SetAt(Component* c, std::string_view field, int index, const Value& v);

// One line to the console and transcript the first time `what` is asked.
void AskedOnce(std::string_view what);

}  // namespace zarn::byname
