#pragma once
// What a control does when used, bound in the scene to operations by name:
//
//   "onClick": [{"target": "/Menu", "component": "Screen_Title_Menu", "op": "PlayButton"},
//               {"target": "/Menu", "component": "Screen_Title_Menu", "op": "SetDifficulty",
//                "args": [2]}]
//
// Arguments are numbers, true/false, strings, [x, y, z] vectors, [r, g, b, a]
// colours, or {"ref": "/Path"} for an object. A call without "args" to an
// operation that takes one argument receives the control's new value (the
// slider's number, the toggle's flag, the drop-down's option index).
// Target, component and operation are checked when the scene loads.
// "ifActive": true skips the call while the target is not active in the
// hierarchy: a HUD button lists the same call for each player rig and only
// the rig that is playing should answer.
// Code adds listeners with AddListener. A call that fails is logged and
// the other calls still run.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace zarn {

struct UICall {
  ObjectRef target;
  std::string component;
  std::string op;
  std::vector<Value> args;
  bool ifActive = false;
};

class UIEvent {
 public:
  std::vector<UICall> calls;

  using Listener = std::function<void(const Value& value)>;
  void AddListener(Listener f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // `value` goes to calls without arguments and to every listener.
  void Invoke(const Value& value = {}) const;

 private:
  std::vector<Listener> listeners_;
};

template <>
struct FieldTraits<UIEvent> {
  static void Load(UIEvent& t, const Json& j, LoadContext& c);
  static Json Save(const UIEvent& t, const SaveContext& s);
  static Value Get(const UIEvent& t);
  static void Set(UIEvent&, const Value&);
};

}  // namespace zarn
