#pragma once
// Lookups the story's catalogues (trigger events, doors) share.
#include <string>

#include "platform/core/Core.h"

namespace zarn {

// The component `T` on `o`, or null when there is no object or no `T`.
template <class T>
T* On(ObjectRef o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// The component `T` on `o`; a fault naming the object and `what` it lacks.
template <class T>
T& Need(SceneObject& o, const std::string& what) {
  T* c = o.GetComponent<T>();
  if (!c) throw GameFault(o.path() + " has no " + what);
  return *c;
}

template <class T>
T& Need(SceneObject& o) {
  return Need<T>(o, std::string(TypeOf<T>().name));
}

inline constexpr int kControls = 9;  // the touch controls 0 to 8 switched together

}  // namespace zarn
