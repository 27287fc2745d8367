/*
 * Turns the manifest's JSON animation section into clips and controllers, and samples clip curves
 * at a given time. Load reads the clips first, because ReadLayer resolves state clips to pointers
 * into clips_, and then each controller's parameters before its layers, because ReadCondition
 * checks names against them. What a reader refuses ends the load with a ContentError thrown by
 * Bad. The samplers count on what ReadCurve enforces, at least one key per curve and times that do
 * not go back, and both use Locate to find the keys around a time.
 */
#include "platform/animation/AnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/Errors.h"

namespace zarn {

namespace {
constexpr const char* kWhere = "asset manifest, section \"animations\"";

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw ContentError(std::string(kWhere) + ", " + where + ": " + what);
}

// A number of the file as a float, or a content error saying why it is none.
float FloatOf(const Json& v, const std::string& where, const std::string& what) {
  const std::optional<float> f = NumberAs<float>(v);
  if (!f) Bad(where, what + ": " + NumberMisfit<float>(v));
  return *f;
}

// Only a missing field gives the fallback; a field that is present with another type, null
// included, is an error.
float Number(const Json& j, const char* field, const std::string& where, float fallback) {
  if (!j.contains(field)) return fallback;
  if (!j[field].is_number()) Bad(where, std::string(field) + ": expected a number");
  return FloatOf(j[field], where, field);
}

bool Flag(const Json& j, const char* field, const std::string& where, bool fallback) {
  if (!j.contains(field)) return fallback;
  if (!j[field].is_boolean()) Bad(where, std::string(field) + ": expected true or false");
  return j[field].get<bool>();
}

Vec3 ReadVector(const Json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    Bad(where, "expected a vector [x, y, z]");
  return {FloatOf(j[0], where, "x"), FloatOf(j[1], where, "y"), FloatOf(j[2], where, "z")};
}

// The property is required, while path and interpolation may be left out, which means the object
// itself and linear. `length` is the limit for key times, so ReadClip must have read it already.
AnimCurve ReadCurve(const Json& j, float length, const std::string& where) {
  if (!j.is_object()) Bad(where, "expected an object with \"property\" and \"keys\"");
  AnimCurve c;
  if (j.contains("path")) {
    if (!j["path"].is_string()) Bad(where, "path: expected a child path such as \"Handle\"");
    c.path = j["path"].get<std::string>();
  }
  static const std::pair<const char*, AnimProperty> kProperties[] = {
      {"position", AnimProperty::Position},
      {"rotation", AnimProperty::Rotation},
      {"scale", AnimProperty::Scale}};
  bool found = false;
  if (j.contains("property") && j["property"].is_string())
    for (const auto& [n, p] : kProperties)
      if (j["property"].get<std::string>() == n) {
        c.property = p;
        found = true;
      }
  if (!found) Bad(where, "property: must be position, rotation or scale");
  if (j.contains("interpolation")) {
    static const std::pair<const char*, AnimInterpolation> kModes[] = {
        {"linear", AnimInterpolation::Linear},
        {"smooth", AnimInterpolation::Smooth},
        {"step", AnimInterpolation::Step}};
    found = false;
    if (j["interpolation"].is_string())
      for (const auto& [n, m] : kModes)
        if (j["interpolation"].get<std::string>() == n) {
          c.interpolation = m;
          found = true;
        }
    if (!found) Bad(where, "interpolation: must be linear, smooth or step");
  }
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    Bad(where, "keys: expected a list of [time, [x, y, z]]");
  for (const auto& k : j["keys"]) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
      Bad(where, "keys: each key is [time, [x, y, z]]");
    AnimKey key;
    key.time = FloatOf(k[0], where, "keys: time");
    if (key.time < 0 || key.time > length)
      Bad(where, "keys: time " + std::to_string(key.time) + " is outside the clip's length");
    // Equal times are allowed and make a jump: with keys at 0, 0.5, 0.5 and 1, Locate at 0.5
    // starts from the later of the two, while just before that it blends towards the earlier.
    if (!c.keys.empty() && key.time < c.keys.back().time)
      Bad(where, "keys: times must not go back");
    key.value = ReadVector(k[1], where + ", keys");
    // Worked out once here for every key, whatever the property, so that sampling a rotation needs
    // no Euler conversion.
    key.rotation = EulerDegrees(key.value);
    c.keys.push_back(key);
  }
  return c;
}

AnimClip ReadClip(const std::string& name, const Json& j) {
  const std::string where = "clip \"" + name + "\"";
  if (!j.is_object()) Bad(where, "expected an object");
  AnimClip c;
  c.name = name;
  c.length = Number(j, "length", where, 1);
  if (c.length < 0) Bad(where, "length: expected a number of seconds");
  c.loop = Flag(j, "loop", where, false);
  if (j.contains("events")) {
    if (!j["events"].is_array()) Bad(where, "events: expected a list");
    for (const auto& e : j["events"]) {
      if (!e.is_object() || !e.contains("op") || !e["op"].is_string())
        Bad(where, "events: each event needs \"time\" and \"op\"");
      AnimEvent ev;
      // An event outside the clip is moved to its nearest end, not refused as a key would be: in a
      // clip of 1.2 seconds, time 2 becomes 1.2. A missing time means the start.
      ev.time = std::clamp(Number(e, "time", where + ", events", 0), 0.0f, c.length);
      ev.op = e["op"].get<std::string>();
      if (e.contains("args")) {
        if (!e["args"].is_array()) Bad(where, "events, args: expected a list");
        for (const auto& a : e["args"]) ev.args.push_back(EventArg(a));
      }
      c.events.push_back(std::move(ev));
    }
    // Stable, so events at the same time keep their order in the file.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) Bad(where, "curves: expected a list");
    int n = 0;
    for (const auto& cj : j["curves"]) {
      const std::string cw = where + ", curve " + std::to_string(n++);
      AnimCurve curve = ReadCurve(cj, c.length, cw);
      // FindCurve returns the first match, so a second curve for the pair could not be reached
      // through it.
      if (c.FindCurve(curve.path, curve.property))
        Bad(cw, "a second curve for the same path and property");
      c.curves.push_back(std::move(curve));
    }
  }
  return c;
}

// Where `time` falls between two keys: the keys and the fraction of the
// way from the first to the second, shaped by the interpolation.
struct Span {
  const AnimKey* from;
  const AnimKey* to;
  float t;
};
// Needs at least one key. The two early returns give the end keys and leave only times strictly
// between the first and last key, so upper_bound cannot return begin or end, and both `next` and
// `next - 1` are keys.
Span Locate(const AnimCurve& c, float time) {
  const auto& k = c.keys;
  if (time <= k.front().time) return {&k.front(), &k.front(), 0};
  if (time >= k.back().time) return {&k.back(), &k.back(), 0};
  auto next = std::upper_bound(k.begin(), k.end(), time,
                               [](float t, const AnimKey& key) { return t < key.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  const float span = b.time - a.time;
  // With keys at 0 and 2 and time 0.5, t is 0.25; linear keeps it and smooth makes it 0.0625 * 2.5
  // = 0.15625.
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  switch (c.interpolation) {
    case AnimInterpolation::Linear:
      break;
    case AnimInterpolation::Smooth:
      t = t * t * (3 - 2 * t);  // eases out of one key and into the next
      break;
    case AnimInterpolation::Step:
      // Holds the earlier key's value until the time of the next key is reached.
      t = 0;
      break;
  }
  return {&a, &b, t};
}

AnimParamDef ReadParam(const std::string& name, const Json& j, const std::string& where) {
  AnimParamDef p;
  p.name = name;
  // The type stands either directly as a string or in an object's "type" field beside a "default".
  // An object without "type" yields null here and fails the check below.
  const Json& type = j.is_object() ? (j.contains("type") ? j["type"] : Json()) : j;
  static const std::pair<const char*, AnimParamType> kTypes[] = {
      {"bool", AnimParamType::Bool},
      {"float", AnimParamType::Float},
      {"int", AnimParamType::Int},
      {"trigger", AnimParamType::Trigger}};
  bool found = false;
  if (type.is_string())
    for (const auto& [n, t] : kTypes)
      if (type.get<std::string>() == n) {
        p.type = t;
        found = true;
      }
  if (!found) Bad(where, "parameter \"" + name + "\": type must be bool, float, int or trigger");
  if (j.is_object() && j.contains("default")) {
    const Json& d = j["default"];
    if (d.is_boolean())
      p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
    else if (d.is_number())
      p.defaultValue = Number(j, "default", where + ", parameter \"" + name + "\"", 0);
    else
      Bad(where, "parameter \"" + name + "\", default: expected a number or true/false");
  }
  return p;
}

// Splits the text at white space into name, operator and number, so the operator needs spaces
// around it: "speed > 0.1" gives three parts, but "speed>0.1" is looked up as one parameter name.
AnimCondition ReadCondition(const Json& j, const AnimControllerDef& ctl, const std::string& where) {
  if (!j.is_string())
    Bad(where, "when: each condition is a string such as \"isOpen\" or \"speed > 0.1\"");
  std::istringstream in(j.get<std::string>());
  std::string name, op, value;
  in >> name >> op >> value;
  AnimCondition c;
  if (op.empty()) {
    c.mode = AnimCondition::If;
    if (!name.empty() && name[0] == '!') {
      c.mode = AnimCondition::IfNot;
      name.erase(0, 1);
    }
  } else {
    static const std::pair<const char*, AnimCondition::Mode> kOps[] = {
        {">", AnimCondition::Greater},
        {"<", AnimCondition::Less},
        {"==", AnimCondition::Equals},
        {"!=", AnimCondition::NotEqual}};
    bool found = false;
    for (const auto& [s, m] : kOps)
      if (op == s) {
        c.mode = m;
        found = true;
      }
    char* end = nullptr;
    // The whole word must be a number: for "0.5x" strtof stops at the x, *end is not the
    // terminator and the condition is refused.
    c.threshold = std::strtof(value.c_str(), &end);
    if (!found || value.empty() || *end != '\0')
      Bad(where,
          "condition \"" + j.get<std::string>() + "\": expected NAME > | < | == | != NUMBER");
  }
  c.param = name;
  auto it = std::find_if(ctl.parameters.begin(), ctl.parameters.end(),
                         [&](const AnimParamDef& p) { return p.name == name; });
  if (it == ctl.parameters.end())
    Bad(where, "condition \"" + j.get<std::string>() + "\": no parameter \"" + name + "\"");
  return c;
}

// Returns an index into layer.states, or -1 for "Any" where allowAny is set. That word is tested
// before the states, so as a source it means any state even if one bears the name. An unknown name
// throws, so -1 has that one meaning.
int StateIndex(const AnimLayerDef& layer, const Json& j, const std::string& where,
               const char* field, bool allowAny) {
  if (!j.is_string()) Bad(where, std::string(field) + ": expected a state name");
  const std::string n = j.get<std::string>();
  if (allowAny && n == "Any") return -1;
  const int i = layer.FindState(n);
  if (i < 0)
    Bad(where, std::string(field) + ": no state \"" + n + "\" in layer \"" + layer.name + "\"");
  return i;
}

// Reads the states before the default and the transitions, since StateIndex looks names up in
// layer.states. ctl must already hold its parameters, and lib its clips.
AnimLayerDef ReadLayer(const Json& j, const AnimControllerDef& ctl, const AnimationLibrary& lib,
                       const std::string& where) {
  if (!j.is_object()) Bad(where, "expected an object");
  AnimLayerDef layer;
  layer.name =
      j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Base Layer";
  layer.weight = Number(j, "weight", where, 1);
  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
    Bad(where, "states: expected an object of named states");
  for (const auto& [name, s] : j["states"].items()) {
    AnimStateDef st;
    st.name = name;
    const std::string sw = where + ", state \"" + name + "\"";
    if (!s.is_object()) Bad(sw, "expected an object");
    if (s.contains("clip") && !s["clip"].is_null()) {
      if (!s["clip"].is_string()) Bad(sw, "clip: expected a clip name");
      // The state keeps a pointer into the library's map and no copy, so it is valid only while
      // that entry exists.
      st.clip = lib.FindClip(s["clip"].get<std::string>());
      if (!st.clip) Bad(sw, "clip: no clip \"" + s["clip"].get<std::string>() + "\"");
    }
    st.speed = Number(s, "speed", sw, 1);
    layer.states.push_back(std::move(st));
  }
  layer.defaultState =
      j.contains("default") ? StateIndex(layer, j["default"], where, "default", false) : 0;
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) Bad(where, "transitions: expected a list");
    int n = 0;
    for (const auto& t : j["transitions"]) {
      const std::string tw = where + ", transition " + std::to_string(n++);
      if (!t.is_object() || !t.contains("from") || !t.contains("to"))
        Bad(tw, "needs \"from\" and \"to\"");
      AnimTransitionDef tr;
      tr.from = StateIndex(layer, t["from"], tw, "from", true);
      tr.to = StateIndex(layer, t["to"], tw, "to", false);
      tr.duration = Number(t, "duration", tw, 0);
      if (t.contains("exitTime")) {
        // Set by the field's presence, so an exitTime of 0 still counts as one.
        tr.hasExitTime = true;
        tr.exitTime = Number(t, "exitTime", tw, 1);
      }
      if (t.contains("when")) {
        if (!t["when"].is_array()) Bad(tw, "when: expected a list of conditions");
        for (const auto& c : t["when"]) tr.conditions.push_back(ReadCondition(c, ctl, tw));
      }
      if (tr.conditions.empty() && !tr.hasExitTime)
        Bad(tw, "a transition needs conditions (\"when\") or an \"exitTime\"");
      layer.transitions.push_back(std::move(tr));
    }
  }
  return layer;
}
}  // namespace

Vec3 AnimCurve::SampleVector(float time) const {
  const Span s = Locate(*this, time);
  return Lerp(s.from->value, s.to->value, s.t);
}

// Blends the keys' quaternions and not their Euler degrees, so whole turns do not show: keys at 0
// and 360 degrees are the same orientation. A full spin needs keys in between.
Quat AnimCurve::SampleRotation(float time) const {
  const Span s = Locate(*this, time);
  return Slerp(s.from->rotation, s.to->rotation, s.t);
}

const AnimCurve* AnimClip::FindCurve(std::string_view path, AnimProperty property) const {
  for (const auto& c : curves)
    if (c.property == property && c.path == path) return &c;
  return nullptr;
}

// For a length of 2, time 5 gives 1 when looping and 2 when not; a looping clip at exactly 2 is
// back at 0. The length test comes first because fmod by zero is not a number. Negative times
// count as 0.
float AnimClip::PassTime(double time) const {
  if (length <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(std::max(time, 0.0), static_cast<double>(length)));
  return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

// Takes a bare or a layer-qualified name and returns the index, or -1 if there is none. The size
// test comes first so that reading the character after the prefix stays in range and something is
// left after the dot.
int AnimLayerDef::FindState(std::string_view n) const {
  // "Base Layer.Shoot" names the state Shoot of the layer "Base Layer".
  if (n.size() > name.size() + 1 && n.substr(0, name.size()) == name && n[name.size()] == '.')
    n.remove_prefix(name.size() + 1);
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// A list of three numbers such as [0, 1, 0] becomes a Vec3; if one of them does not convert to a
// float, the list stays JSON, as do objects and other lists. Integers become double, so 3 is
// passed as 3.0.
Value EventArg(const Json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array() && j.size() == 3) {
    const auto x = NumberAs<float>(j[0]), y = NumberAs<float>(j[1]), z = NumberAs<float>(j[2]);
    if (x && y && z) return Vec3(*x, *y, *z);
  }
  return Json(j);
}

// An empty section, null included, leaves the library as it is. Entries are stored one by one, so
// an error part way leaves the earlier ones in place, and a name that is loaded again replaces the
// old entry's content.
void AnimationLibrary::Load(const Json& section) {
  if (section.empty()) return;
  if (!section.is_object()) Bad("top", "expected an object with \"clips\" and \"controllers\"");
  if (section.contains("clips")) {
    if (!section["clips"].is_object()) Bad("clips", "expected an object of named clips");
    for (const auto& [name, c] : section["clips"].items()) clips_[name] = ReadClip(name, c);
  }
  if (section.contains("controllers")) {
    if (!section["controllers"].is_object())
      Bad("controllers", "expected an object of named controllers");
    for (const auto& [name, c] : section["controllers"].items()) {
      const std::string where = "controller \"" + name + "\"";
      if (!c.is_object()) Bad(where, "expected an object");
      AnimControllerDef ctl;
      ctl.name = name;
      if (c.contains("parameters")) {
        if (!c["parameters"].is_object())
          Bad(where, "parameters: expected an object of names and types");
        for (const auto& [pn, pj] : c["parameters"].items())
          ctl.parameters.push_back(ReadParam(pn, pj, where));
      }
      if (!c.contains("layers") || !c["layers"].is_array() || c["layers"].empty())
        Bad(where, "layers: expected a list of at least one layer");
      int li = 0;
      for (const auto& lj : c["layers"])
        ctl.layers.push_back(ReadLayer(lj, ctl, *this, where + ", layer " + std::to_string(li++)));
      controllers_[name] = std::move(ctl);
    }
  }
}

const AnimClip* AnimationLibrary::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const AnimControllerDef* AnimationLibrary::FindController(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : &it->second;
}

}  // namespace zarn
