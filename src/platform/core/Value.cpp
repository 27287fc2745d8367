/*
 * Implements the conversions, printing and comparison of Value, each decided by the alternative
 * its variant holds. The As methods return that alternative or throw through Mismatch, while
 * ToString and ToJson visit it. Component and object references are resolved at the time of the
 * call, so one whose target is gone prints as none. Matches builds on these conversions to compare
 * values of different kinds.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Reflect.h"

namespace zarn {
namespace {
const char* KindName(const Value::Storage& v) {
  // Indexed by the variant's index, so the order must follow Value::Storage: a Vec3 is alternative
  // 4 and reads "vector".
  static const char* names[] = {"none",  "bool",   "number",    "string", "vector",
                                "color", "object", "component", "json"};
  return names[v.index()];
}
[[noreturn]] void Mismatch(const Value::Storage& v, const char* want) {
  throw GameFault(std::string("expected ") + want + ", got " + KindName(v));
}
}  // namespace

std::string FormatNumber(double d) {
  // The 1e15 bound keeps llround within long long, and NaN and infinity fail the first comparison
  // and go to snprintf. 2.9999999999 prints as "3", 0.1234567 as "0.123457".
  if (std::abs(d - std::round(d)) < 1e-9 && std::abs(d) < 1e15)
    return std::to_string(static_cast<long long>(std::llround(d)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  return buf;
}

bool Value::AsBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  Mismatch(v_, "true or false");
}
double Value::AsNumber() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  Mismatch(v_, "a number");
}
const std::string& Value::AsString() const {
  // The reference points into this Value and ends when the value is reassigned or destroyed.
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  Mismatch(v_, "a string");
}
Vec3 Value::AsVec3() const {
  if (auto* v = std::get_if<Vec3>(&v_)) return *v;
  Mismatch(v_, "a vector");
}
Color Value::AsColor() const {
  if (auto* c = std::get_if<Color>(&v_)) return *c;
  Mismatch(v_, "a color");
}
ObjectRef Value::AsObject() const {
  if (auto* o = std::get_if<ObjectRef>(&v_)) return *o;
  if (auto* c = std::get_if<ComponentId>(&v_)) {
    Component* comp = detail::ResolveComponent(*c);
    // A component that is gone gives an empty reference, not a fault.
    return comp ? comp->objectRef() : ObjectRef();
  }
  if (isNone()) return {};
  Mismatch(v_, "an object");
}
Component* Value::AsComponent() const {
  if (auto* c = std::get_if<ComponentId>(&v_)) return detail::ResolveComponent(*c);
  // An object reference gives null even while its object is alive; only AsObject converts between
  // the two kinds.
  if (isNone() || is<ObjectRef>()) return nullptr;
  Mismatch(v_, "a component");
}

std::string Value::ToString() const {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(double d) const { return FormatNumber(d); }
    std::string operator()(const std::string& s) const {
      std::string out = "\"";
      for (char c : s) {
        if (c == '\r')
          out += "\\r";
        else if (c == '\n')
          out += "\\n";
        else if (c == '"')
          out += "\\\"";
        else
          out += c;
      }
      return out + "\"";
    }
    std::string operator()(const Vec3& v) const {
      return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + ")";
    }
    std::string operator()(const Color& c) const {
      return "(" + FormatNumber(c.r) + ", " + FormatNumber(c.g) + ", " + FormatNumber(c.b) + ", " +
             FormatNumber(c.a) + ")";
    }
    std::string operator()(const ObjectRef& o) const {
      SceneObject* obj = o.get();
      return obj ? "object " + obj->path() : "none";
    }
    std::string operator()(const ComponentId& id) const {
      Component* c = detail::ResolveComponent(id);
      return c ? "component " + c->describeForLog() : "none";
    }
    std::string operator()(const Json& j) const { return j.dump(); }
  };
  return std::visit(V{}, v_);
}

Json Value::ToJson() const {
  struct V {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(double d) const { return d; }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const Vec3& v) const { return Json::array({v.x, v.y, v.z}); }
    Json operator()(const Color& c) const { return Json::array({c.r, c.g, c.b, c.a}); }
    Json operator()(const ObjectRef& o) const {
      SceneObject* obj = o.get();
      // A reference that no longer resolves becomes JSON null, the same as none.
      return obj ? Json(obj->path()) : Json();
    }
    Json operator()(const ComponentId& id) const {
      Component* c = detail::ResolveComponent(id);
      return c ? Json(c->describeForLog()) : Json();
    }
    Json operator()(const Json& j) const { return j; }
  };
  return std::visit(V{}, v_);
}

bool Value::Matches(const Value& o) const {
  // The tolerance is absolute and applies per component: 0.30005 matches 0.3, 0.3002 does not, and
  // NaN matches nothing.
  constexpr double kTol = 1e-4;
  auto near = [](float a, float b) { return std::abs(a - b) <= kTol; };
  if (is<double>() && o.is<double>()) return std::abs(AsNumber() - o.AsNumber()) <= kTol;
  if (is<Vec3>() && o.is<Vec3>()) {
    Vec3 a = AsVec3(), b = o.AsVec3();
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
  }
  if (is<Color>() && o.is<Color>()) {
    Color a = AsColor(), b = o.AsColor();
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
  }
  // none matches a reference to something gone
  if (isNone() && (o.is<ObjectRef>() || o.is<ComponentId>())) return o.ToString() == "none";
  if (o.isNone() && (is<ObjectRef>() || is<ComponentId>())) return ToString() == "none";
  // Both sides are reduced to their objects, so a component matches its own object and any other
  // component on it.
  if ((is<ObjectRef>() || is<ComponentId>()) && (o.is<ObjectRef>() || o.is<ComponentId>()))
    return AsObject() == o.AsObject();
  // With JSON on either side both are compared as JSON, without the tolerance: the vector (1, 2,
  // 3) matches [1, 2, 3], and none matches null.
  if (is<Json>() || o.is<Json>()) return ToJson() == o.ToJson();
  // Values of different kinds are unequal here, so true does not match 1.
  return v_ == o.v_;
}

}  // namespace zarn
