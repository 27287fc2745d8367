#pragma once
// Animation content: clips (a length, looping or not, key-frame events that
// call an operation by name on the animated object's components) and
// animator controllers (parameters, layers of states that play clips, and
// transitions on parameter conditions). Read once per engine from the
// manifest section "animations" (content/assets/animations.json):
//
//   "clips": {"Reload": {"length": 1.2, "events": [{"time": 0.8, "op": "LoadMag", "args": []}]}},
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
#include "platform/core/Value.h"

namespace zarn {

struct AnimEvent {
  float time = 0;
  std::string op;
  std::vector<Value> args;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimEvent> events;  // in time order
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
