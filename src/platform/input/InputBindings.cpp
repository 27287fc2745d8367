/*
 * Turns the JSON list of named inputs into checked VirtualInput records and looks them up by name.
 * Load reads the file and hands it to Parse, which runs ReadInput on each entry; that calls the
 * smaller readers for controls, axes and numbers. One Where travels through them and is updated as
 * reading moves on, so a failure can throw a ContentError that says where it happened. The first
 * error ends the parse, and no partial bindings are returned.
 */
#include "platform/input/InputBindings.h"

#include <limits>

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"

namespace zarn {
namespace {

// Holds the place being read; file is a reference, so the string must outlive it. A bad dead zone
// in Jump reads: the file, then input "Jump", field dead: the dead zone must be below 1. Because
// Fail never returns, readers can use a value straight after their check.
struct Where {
  const std::string& file;
  std::string input;
  std::string field;
  [[noreturn]] void Fail(const std::string& what) const {
    std::string at = file;
    if (!input.empty()) at += ", input \"" + input + "\"";
    if (!field.empty()) at += ", field " + field;
    throw ContentError(at + ": " + what);
  }
};

std::vector<Control> ReadControls(const Json& j, Where& w) {
  if (!j.is_array()) w.Fail("expected a list of key or button names");
  std::vector<Control> out;
  for (const Json& e : j) {
    if (!e.is_string()) w.Fail("expected a key or button name");
    auto c = ParseControl(e.get<std::string>());
    if (!c)
      w.Fail("unknown key or button \"" + e.get<std::string>() +
             "\" (keys like \"a\", \"8\", \"space\", \"left shift\"; \"mouse 0\"; "
             "\"joystick button 3\")");
    out.push_back(*c);
  }
  return out;
}

AxisBinding ReadAxis(const Json& e, Where& w) {
  AxisBinding b;
  // n points at the number in either form: 7 itself, or the "axis" member of {"axis": 7, "invert":
  // true}.
  const Json* n = &e;
  if (e.is_object()) {
    for (const auto& [k, v] : e.items())
      if (k != "axis" && k != "invert") w.Fail("unknown key \"" + k + "\" (axis, invert)");
    if (!e.contains("axis")) w.Fail("an axis entry needs \"axis\"");
    n = &e["axis"];
    if (e.contains("invert")) {
      if (!e["invert"].is_boolean()) w.Fail("invert: expected true or false");
      b.invert = e["invert"].get<bool>();
    }
  }
  const auto axis = WholeNumberIn(*n, 1, kRawAxes);
  if (!axis) w.Fail("expected a raw axis number 1 to 28");
  b.axis = static_cast<int>(*axis);
  return b;
}

// Rates and dead zones: a float must hold them.
float ReadFloat(const Json& j, Where& w) {
  const auto v = NumberIn(j, 0, std::numeric_limits<float>::max());
  if (!v) w.Fail("expected a number 0 or more");
  return static_cast<float>(*v);
}

VirtualInput ReadInput(const Json& j, Where& w) {
  if (!j.is_object()) w.Fail("every input must be an object");
  if (!j.contains("name") || !j["name"].is_string()) w.Fail("every input needs a \"name\" string");
  VirtualInput v;
  v.name = j["name"].get<std::string>();
  // Set before the other fields are read, so that their errors name this input.
  w.input = v.name;
  for (const auto& [key, val] : j.items()) {
    w.field = key;
    if (key == "name") continue;
    if (key == "positive") {
      v.positive = ReadControls(val, w);
    } else if (key == "negative") {
      v.negative = ReadControls(val, w);
    } else if (key == "axes") {
      if (!val.is_array()) w.Fail("expected a list of raw axes");
      for (const Json& e : val) v.axes.push_back(ReadAxis(e, w));
    } else if (key == "mouse") {
      const std::string m = val.is_string() ? val.get<std::string>() : "";
      if (m == "x")
        v.mouse = MouseAxis::X;
      else if (m == "y")
        v.mouse = MouseAxis::Y;
      else if (m == "wheel")
        v.mouse = MouseAxis::Wheel;
      else
        w.Fail("expected \"x\", \"y\" or \"wheel\"");
    } else if (key == "gravity") {
      v.gravity = ReadFloat(val, w);
    } else if (key == "sensitivity") {
      v.sensitivity = ReadFloat(val, w);
    } else if (key == "dead") {
      v.dead = ReadFloat(val, w);
      // DeviceAxis divides by 1 - dead, so 1 itself must not pass.
      if (v.dead >= 1) w.Fail("the dead zone must be below 1");
    } else if (key == "snap") {
      if (!val.is_boolean()) w.Fail("expected true or false");
      v.snap = val.get<bool>();
    } else {
      w.Fail(
          "unknown field (an input has name, positive, negative, axes, mouse, gravity, "
          "sensitivity, dead, snap)");
    }
  }
  // Otherwise Parse's duplicate-name error would blame the last field read.
  w.field.clear();
  return v;
}

}  // namespace

InputBindings InputBindings::Parse(const Json& doc, const std::string& file) {
  Where w{file, "", ""};
  if (!doc.is_object() || !doc.contains("inputs") || !doc["inputs"].is_array())
    w.Fail("expected an object with an \"inputs\" list");
  InputBindings b;
  for (const Json& j : doc["inputs"]) {
    // Keeps an entry that fails before its name is known from being reported under the previous
    // entry's name.
    w.input.clear();
    VirtualInput v = ReadInput(j, w);
    if (b.Find(v.name)) w.Fail("a second input with this name");
    b.inputs_.push_back(std::move(v));
  }
  return b;
}

InputBindings InputBindings::Load(const std::string& path) {
  return Parse(ReadContentFile(path), path);
}

const VirtualInput* InputBindings::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &inputs_[static_cast<std::size_t>(i)];
}

// Names match exactly, including case. InputService uses this position to index its own per-input
// vectors, so the two orders must agree.
int InputBindings::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace zarn
