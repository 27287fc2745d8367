#pragma once
// A small headless engine for the effect components: a content folder of
// its own with the clips, materials and the eyes' animator the tests name,
// one scene loaded from text, stepped at a fixed frame rate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/core/Fixtures.h"
#include "platform/core/Core.h"

namespace zarn::testing {

inline constexpr const char* kEffectsAssets = R"({
  "clips": {
    "dive": {"length": 1, "kind": "effect"},
    "surface": {"length": 1, "kind": "effect"},
    "underwater": {"length": 4, "kind": "ambient"}
  },
  "materials": {
    "LampLit": {"color": [1, 0.9, 0.6]},
    "LampOff": {"color": [0.2, 0.2, 0.2]},
    "Glass": {"color": [0.3, 0.4, 0.5]},
    "Wobble": {"color": [1, 1, 1], "_Wobble": 1}
  },
  "animations": {
    "clips": {"EyesOpen": {"length": 1, "loop": true}, "EyesShut": {"length": 0.5}},
    "controllers": {
      "Eyes": {
        "parameters": {"Blinking": "bool"},
        "layers": [{"name": "Base Layer", "default": "Open",
          "states": {"Open": {"clip": "EyesOpen"}, "Shut": {"clip": "EyesShut"}},
          "transitions": [{"from": "Open", "to": "Shut", "when": ["Blinking"]},
                          {"from": "Shut", "to": "Open", "when": ["!Blinking"]}]}]}}}
})";

class EffectsTest : public ::testing::Test {
 public:
  // Loads the scene (its objects as JSON text) and runs its first frame.
  void Load(const std::string& objects, int fps = 60) {
    // Every test runs in a process of its own: the folder names need not differ.
    EngineConfig c = BareConfig("effects");
    WriteFile(c.contentDir / "assets.json", kEffectsAssets);
    engine = std::make_unique<Engine>(c);
    frame = 1.0 / fps;
    scene = &engine->scenes().LoadFromJson(
        "Effects", Json::parse("{\"objects\": [" + objects + "]}"), "effects.json");
    engine->Step(frame);
  }

  // Steps whole frames until `seconds` more have passed.
  void Run(double seconds) {
    const double end = engine->time().time + seconds - frame / 2;
    while (engine->time().time < end) engine->Step(frame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(frame);
  }
  [[nodiscard]] double Now() const { return engine->time().time; }

  [[nodiscard]] SceneObject& Obj(const std::string& path) const {
    ObjectRef o = scene->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  [[nodiscard]] T& On(const std::string& path) const {
    T* t = Obj(path).GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + path);
    return *t;
  }

  std::unique_ptr<Engine> engine;
  Scene* scene = nullptr;
  double frame = 1.0 / 60;
};

}  // namespace zarn::testing
