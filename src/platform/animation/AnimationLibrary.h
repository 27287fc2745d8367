#pragma once
// Animation content: clips (a length, looping or not, curves that move the
// local position, rotation or scale of the animated object or one of its
// children through key frames, key-frame events that call an operation by
// name on the animated object's components) and animator controllers
// (parameters, layers of states that play clips, and transitions on
// parameter conditions). Read once per engine from the manifest section
// "animations" (content/assets/animations.json and the other asset files):
//
//   "clips": {"Reload": {"length": 1.2, "events": [{"time": 0.8, "op": "LoadMag", "args": []}]},
//             "LeverPush": {"length": 1, "curves": [
//               {"path": "Handle", "property": "rotation", "interpolation": "smooth",
//                "keys": [[0, [0, 0, 0]], [1, [-70, 0, 0]]]}]}},
//   "controllers": {"Gun": {
//     "parameters": {"reloading": "bool", "curSpeed": "float", "shoot": "trigger"},
//     "layers": [{"name": "Base", "default": "Idle",
//       "states": {"Idle": {"clip": "GunIdle"}, "Reload": {"clip": "Reload"}},
//       "transitions": [{"from": "Idle", "to": "Reload", "when": ["reloading"], "duration": 0.1},
//                       {"from": "Reload", "to": "Idle", "exitTime": 1}]}]}}
//
// Conditions: "name" (bool true or trigger set), "!name" (bool false),
// "name > 0.5", "name < 0.5" (floats and integers), "name == 2", "name != 2".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace zarn {

struct AnimEvent {
  float time = 0;
  std::string op;
  std::vector<Value> args;
};

enum class AnimProperty { Position, Rotation, Scale };
enum class AnimInterpolation { Linear, Smooth, Step };

struct AnimKey {
  float time = 0;
  Vec3 value{0, 0, 0};        // position, scale, or rotation as Euler degrees
  Quat rotation{1, 0, 0, 0};  // rotation keys: the same as a rotation
};

// One property of one object over the clip's time. Values are local (as
// the scene file writes them), not offsets.
struct AnimCurve {
  std::string path;  // child path below the animated object; empty: the object itself
  AnimProperty property = AnimProperty::Position;
  AnimInterpolation interpolation = AnimInterpolation::Linear;
  std::vector<AnimKey> keys;  // at least one, in time order
  // Before the first key its value, after the last key the last value.
  [[nodiscard]] Vec3 SampleVector(float time) const;
  [[nodiscard]] Quat SampleRotation(float time) const;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimEvent> events;  // in time order
  std::vector<AnimCurve> curves;
  [[nodiscard]] const AnimCurve* FindCurve(std::string_view path, AnimProperty property) const;
  // Clip time (seconds since the clip started, growing past the length
  // for looping clips) as a time within one pass: wrapped when looping,
  // held at the end otherwise.
  [[nodiscard]] float PassTime(double time) const;
};

enum class AnimParamType { Bool, Float, Int, Trigger };

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimCondition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = If;
  std::string param;
  float threshold = 0;
};

struct AnimStateDef {
  std::string name;
  const AnimClip* clip = nullptr;  // none: an empty state one second long
  float speed = 1;
  [[nodiscard]] float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
  [[nodiscard]] bool loop() const { return clip && clip->loop; }
};

struct AnimTransitionDef {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  float duration = 0;  // seconds of cross-fade
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
};

struct AnimLayerDef {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimStateDef> states;
  std::vector<AnimTransitionDef> transitions;
  [[nodiscard]] int FindState(std::string_view name) const;
};

struct AnimControllerDef {
  std::string name;
  std::vector<AnimParamDef> parameters;
  std::vector<AnimLayerDef> layers;
};

class AnimationLibrary {
 public:
  // Throws ContentError naming the clip or controller and the field.
  void Load(const Json& section);
  [[nodiscard]] const AnimClip* FindClip(std::string_view name) const;
  [[nodiscard]] const AnimControllerDef* FindController(std::string_view name) const;
  [[nodiscard]] std::size_t clipCount() const { return clips_.size(); }
  [[nodiscard]] std::size_t controllerCount() const { return controllers_.size(); }

 private:
  // std::map keeps addresses stable for the states that point at clips.
  std::map<std::string, AnimClip, std::less<>> clips_;
  std::map<std::string, AnimControllerDef, std::less<>> controllers_;
};

// Turns a JSON argument of a key-frame event into a value for an operation.
[[nodiscard]] Value EventArg(const Json& j);

}  // namespace zarn
