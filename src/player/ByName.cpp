/*
 * Finds components by type name and reaches their operations and fields through the type's
 * reflected descriptions. Lookups give null when nothing matches, and the calls and accessors
 * accept a null component and report failure quietly, so they can be chained without checks. A
 * name that the type does not declare goes to AskedOnce.
 */
#include "player/ByName.h"

#include <set>
#include <string>

namespace zarn::byname {

void AskedOnce(std::string_view what) {
  // The set lives as long as the process and is keyed by the exact text; std::less<> lets find
  // take the view without building a string.
  static std::set<std::string, std::less<>> asked;
  if (asked.find(what) != asked.end()) return;
  asked.emplace(what);
  Debug::Log(std::string("not built yet: ") + std::string(what));
}

Component* On(const SceneObject* o, std::string_view type) {
  return o ? o->GetComponentByName(type) : nullptr;
}

// Searches depth first: the object itself, then each child's whole subtree in order. The first
// match wins, so a deep one under the first child beats a shallow one under the second.
Component* InChildren(const SceneObject* o, std::string_view type) {
  if (!o) return nullptr;
  if (Component* c = o->GetComponentByName(type)) return c;
  for (const SceneObject* child : o->children())
    if (Component* c = InChildren(child, type)) return c;
  return nullptr;
}

bool Call(Component* c, std::string_view op, std::vector<Value> args) {
  if (!c) return false;
  const OpInfo* info = c->type().FindOp(op);
  if (!info) {
    AskedOnce(c->typeName() + "." + std::string(op));
    return false;
  }
  // True means that the operation was found and invoked; whatever it returns is dropped.
  info->call(*c, args);
  return true;
}

bool Call(const SceneObject* o, std::string_view type, std::string_view op,
          std::vector<Value> args) {
  if (!o) return false;
  Component* c = On(o, type);
  if (!c) {
    // The object's path is part of the text, so the same gap is reported once for each path.
    AskedOnce(std::string(type) + "." + std::string(op) + " (no " + std::string(type) + " on " +
              o->path() + ")");
    return false;
  }
  return Call(c, op, std::move(args));
}

std::optional<Value> Get(Component* c, std::string_view field) {
  if (!c) return std::nullopt;
  const FieldInfo* f = c->type().FindField(field);
  if (!f) {
    AskedOnce(c->typeName() + "." + std::string(field));
    return std::nullopt;
  }
  return f->get(*c);
}

std::optional<Value> GetAt(Component* c, std::string_view field, int index) {
  if (!c) return std::nullopt;
  const FieldInfo* f = c->type().FindField(field);
  // A negative size marks a field that cannot be indexed; it is reported like an absent one, with
  // "[]" added.
  if (!f || f->size(*c) < 0) {
    AskedOnce(c->typeName() + "." + std::string(field) + "[]");
    return std::nullopt;
  }
  // A bad index is not logged: with size 3, indexes 0 to 2 are read and 3 gives no value.
  if (index < 0 || index >= f->size(*c)) return std::nullopt;
  return f->getAt(*c, index);
}

bool Set(Component* c, std::string_view field, const Value& v) {
  if (!c) return false;
  const FieldInfo* f = c->type().FindField(field);
  if (!f) {
    AskedOnce(c->typeName() + "." + std::string(field));
    return false;
  }
  f->set(*c, v);
  return true;
}

bool SetAt(Component* c, std::string_view field, int index, const Value& v) {
  if (!c) return false;
  const FieldInfo* f = c->type().FindField(field);
  if (!f || f->size(*c) < 0) {
    AskedOnce(c->typeName() + "." + std::string(field) + "[]");
    return false;
  }
  // Only existing elements are overwritten; an index equal to the size is refused, not appended.
  if (index < 0 || index >= f->size(*c)) return false;
  f->setAt(*c, index, v);
  return true;
}

}  // namespace zarn::byname
