/*
 * Loads a control's bindings from the scene, runs them when the control is used and writes them
 * back out. Load checks the names and argument counts at once but defers object references, whose
 * callbacks later write into the loaded calls. Invoke then runs the scene's calls in order,
 * followed by the listeners added in code, which are not saved.
 */
#include "platform/ui/UIEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace zarn {
namespace {

void LoadArg(Value& out, const Json& a, LoadContext& c) {
  if (a.is_boolean()) {
    out = a.get<bool>();
  } else if (a.is_number()) {
    out = a.get<double>();
  } else if (a.is_string()) {
    out = a.get<std::string>();
  } else if (a.is_null()) {
    out = Value();
  } else if (a.is_array() && a.size() == 3) {
    // LoadFloats fills the vector through a pointer to x, so x, y and z must lie side by side in
    // memory.
    Vec3 v;
    LoadFloats(&v.x, 3, 3, a, c);
    out = v;
  } else if (a.is_array() && a.size() == 4) {
    Color col;
    LoadFloats(&col.r, 4, 4, a, c);
    out = col;
  } else if (a.is_object() && a.size() == 1 && a.contains("ref")) {
    // The object is filled in later, so `out` must keep its address until then; Load resizes the
    // argument list before it loads the first argument.
    c.DeferRef(a["ref"], "", [&out](ObjectRef o) {
      out = o;
      return true;
    });
  } else {
    c.Fail(
        "an argument is a number, true/false, a string, [x, y, z], [r, g, b, a] or "
        "{\"ref\": \"/Path\"}");
  }
}

}  // namespace

void UIEvent::Invoke(const Value& value) const {
  for (const UICall& call : calls) {
    SceneObject* target = call.target.get();
    if (!target) continue;  // destroyed since the scene loaded: nothing to call
    if (call.ifActive && !target->activeInHierarchy()) continue;
    Component* comp = target->GetComponentByName(call.component);
    if (!comp) continue;
    const OpInfo* op = comp->type().FindOp(call.op);
    if (!op) continue;
    try {
      // With no arguments bound, a one-argument operation gets the control's value. With "args":
      // [2] it gets 2 and the control's value is left out.
      if (call.args.empty() && op->arity == 1)
        op->call(*comp, std::span<const Value>(&value, 1));
      else
        op->call(*comp, call.args);
    } catch (const std::exception& e) {
      Engine::current().ReportFault(*comp, call.op.c_str(), e.what());
    }
  }
  // Copied: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& f : listeners) {
    try {
      f(value);
    } catch (const std::exception& e) {
      log::Error(std::string("UI listener failed: ") + e.what());
    }
  }
}

void FieldTraits<UIEvent>::Load(UIEvent& t, const Json& j, LoadContext& c) {
  if (!j.is_array())
    c.Fail("expected a list of calls {\"target\", \"component\", \"op\", \"args\"}");
  t.calls.clear();
  t.calls.resize(j.size());  // sized once: deferred references point into it
  // Each entry extends the field name, as in onClick[1], so that an error points at the right
  // call. The base is kept to start each entry afresh and to restore the name at the end.
  const std::string base = c.field;
  for (std::size_t i = 0; i < j.size(); ++i) {
    c.field = base + "[" + std::to_string(i) + "]";
    const Json& e = j[i];
    UICall& call = t.calls[i];
    if (!e.is_object()) c.Fail("expected {\"target\", \"component\", \"op\", \"args\"}");
    for (const auto& [k, v] : e.items())
      if (k != "target" && k != "component" && k != "op" && k != "args" && k != "ifActive")
        c.Fail("unknown key \"" + k + "\" (a call has target, component, op, args, ifActive)");
    if (e.contains("ifActive")) {
      if (!e["ifActive"].is_boolean()) c.Fail("\"ifActive\" must be true or false");
      call.ifActive = e["ifActive"].get<bool>();
    }
    if (!e.contains("component") || !e["component"].is_string())
      c.Fail("a call needs a \"component\" type name");
    if (!e.contains("op") || !e["op"].is_string()) c.Fail("a call needs an \"op\" name");
    call.component = e["component"].get<std::string>();
    call.op = e["op"].get<std::string>();
    const TypeInfo* type = Registry::Find(call.component);
    if (!type) c.Fail("unknown component type \"" + call.component + "\"");
    const OpInfo* op = type->FindOp(call.op);
    if (!op) c.Fail(call.component + " has no operation \"" + call.op + "\"");
    if (e.contains("args")) {
      const Json& args = e["args"];
      if (!args.is_array()) c.Fail("\"args\" must be a list");
      call.args.resize(args.size());
      for (std::size_t a = 0; a < args.size(); ++a) LoadArg(call.args[a], args[a], c);
    }
    const int given = static_cast<int>(call.args.size());
    // An operation with one argument may be given none, since Invoke then supplies the value. One
    // with two arguments needs exactly two.
    if (given != op->arity && !(given == 0 && op->arity == 1))
      c.Fail(call.component + "." + call.op + " takes " + std::to_string(op->arity) +
             " arguments, the call gives " + std::to_string(given));
    if (!e.contains("target")) c.Fail("a call needs a \"target\" object");
    const std::string type_name = call.component;
    // This runs after the loop's locals are gone, so the type name is captured by copy, while
    // `call` refers to an element of the sized list. An empty target is accepted; a found object
    // must have the component.
    c.DeferRef(e["target"], type_name, [&call, type_name](ObjectRef o) {
      call.target = o;
      return !o || o->GetComponentByName(type_name) != nullptr;
    });
  }
  c.field = base;
}

Json FieldTraits<UIEvent>::Save(const UIEvent& t, const SaveContext& s) {
  Json out = Json::array();
  for (const UICall& call : t.calls) {
    Json args = Json::array();
    for (const Value& v : call.args) args.push_back(v.ToJson());
    Json one = {{"target", s.Ref(call.target)},
                {"component", call.component},
                {"op", call.op},
                {"args", std::move(args)}};
    // Written only when set, because Load leaves a missing key at false.
    if (call.ifActive) one["ifActive"] = true;
    out.push_back(std::move(one));
  }
  return out;
}

Value FieldTraits<UIEvent>::Get(const UIEvent& t) {
  return Save(t, PathSaveContext{});
}

void FieldTraits<UIEvent>::Set(UIEvent&, const Value&) {
  throw GameFault("UI bindings come from the scene; add listeners in code");
}

}  // namespace zarn
