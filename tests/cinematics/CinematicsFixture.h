#pragma once
// The real base scene with a small scene of its own loaded beside it (an
// "SME" director and what the test places), stepped at 60 frames per
// second; times are seconds since the placed objects started.
#include <optional>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "menus/Menu_Game.h"
#include "story/Scene_Events.h"

namespace zarn::testing {

class CinematicsGame : public GameFixture {
 protected:
  // Loads `objects` (a JSON list) into a scene of its own with the island
  // director, and steps the frame in which they start.
  void Place(const std::string& objects, const std::string& director = "Scene_Events") {
    const std::string json = R"({"objects": [{"name": "SME", "tag": "SME",
        "components": [{"type": ")" +
                             director + R"("}]}, )" + objects + "]}";
    scene = &engine->scenes().LoadFromJson("Cinematics", Json::parse(json), "cinematics.json");
    engine->Step(kFrame);
    Mark();
  }
  [[nodiscard]] ObjectRef Get(const std::string& path) const { return scene->Find(path); }
  [[nodiscard]] bool On(const std::string& path) const {
    ObjectRef o = Get(path);
    return o && o->activeInHierarchy();
  }

  // Game times (since the mark) of the transcript lines holding `needle`.
  [[nodiscard]] std::vector<double> TimesOf(std::string_view needle) const {
    std::vector<double> out;
    for (const std::string& l : transcript.lines())
      if (l.find(needle) != std::string::npos) out.push_back(std::stod(l.substr(1)) - mark);
    return out;
  }

  Transcript::Capture transcript;
  Scene* scene = nullptr;
};

// A camera child for a cut scene, switched off until its shot.
inline std::string ShotCamera(int i) {
  return R"({"name": "Cam)" + std::to_string(i) +
         R"(", "active": false, "components": [{"type": "Camera", "depth": 1}]})";
}

}  // namespace zarn::testing
