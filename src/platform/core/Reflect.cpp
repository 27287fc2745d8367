/*
 * Resolves component types, fields and operations by name and reports content errors with their
 * place in the data. Registration stores TypeInfo pointers in one process-wide table, which
 * Registry::Find and Registry::Names read; a TypeInfo then finds its own fields and operations by
 * linear search. StartRoutineByName goes from a component to its type, picks the operation there
 * and runs it through the engine's Guard.
 */
#include "platform/core/Reflect.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace zarn {

void LoadContext::Fail(const std::string& what) const {
  std::string msg = file;
  if (!object.empty()) msg += ": object " + object;
  if (!component.empty()) msg += ", component " + component;
  if (!field.empty()) msg += ", field " + field;
  throw ContentError(msg + ": " + what);
}

void LoadFloats(float* out, int n, int minN, const Json& j, LoadContext& c) {
  // The size is tested before the first write, since out is a bare pointer with room for n floats.
  // With minN 3 and n 4 a list of three passes, and out[3] keeps what the caller put there.
  if (!j.is_array() || static_cast<int>(j.size()) < minN || static_cast<int>(j.size()) > n)
    c.Fail("expected a list of " + std::to_string(minN) +
           (minN == n ? "" : " or " + std::to_string(n)) + " numbers");
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.Fail("expected a list of numbers");
    const std::optional<float> f = NumberAs<float>(j[i]);
    if (!f) c.Fail(NumberMisfit<float>(j[i]));
    out[i] = *f;
  }
}

Json PathSaveContext::Ref(ObjectRef obj) const {
  SceneObject* o = obj.get();
  if (!o) return nullptr;
  return o->scene() ? Json(o->scene()->name() + ":" + o->path()) : Json(o->path());
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (const auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

namespace {
// Registrations run while other source files initialize their statics, so the table is built on
// first use and their order does not matter.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void Registry::Add(const TypeInfo& info) {
  // Two classes under one name would make scene files build whichever
  // registered last: stop the start instead.
  auto [it, added] = Types().emplace(info.name, &info);
  // Adding the same TypeInfo again is harmless; a different address under a known name throws. The
  // table keeps the address, so the TypeInfo must outlive it.
  if (!added && it->second != &info)
    throw std::logic_error("two component types are registered as \"" + info.name +
                           "\"; give one of them another class name");
}
const TypeInfo* Registry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}
std::vector<std::string> Registry::Names() {
  std::vector<std::string> out;
  for (const auto& [k, v] : Types()) out.push_back(k);
  return out;
}

void StartRoutineByName(Component& c, std::string_view name, double arg) {
  const OpInfo* op = c.type().FindOp(name);
  if (!op || op->arity != 1) {
    log::Warn("no routine " + std::string(name) + " with one argument on " + c.describeForLog());
    return;
  }
  Value v(arg);
  // The span views the local v, so the operation must not keep it past the call.
  Engine::current().Guard(c, op->name.c_str(), [&] { op->call(c, std::span(&v, 1)); });
}

namespace detail {
void StartReturnedRoutine(Component& c, Routine r) {
  c.StartRoutine(std::move(r));
}
void ThrowArity(std::string_view op, int want, std::size_t got) {
  throw GameFault(std::string(op) + " takes " + std::to_string(want) + " argument(s), got " +
                  std::to_string(got));
}
}  // namespace detail

}  // namespace zarn
