#pragma once
// The base scene with the island rig in play, a director on "SME" and
// small scenes of interactive objects loaded from JSON, as the island's
// part files write them (fields set before the components are created).
#include <string>

#include "PlayerFixture.h"
#include "hud/MissionWaypoint.h"
#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "player/Inventory.h"
#include "player/Objects.h"

namespace zarn::testing {

class ObjectsGame : public PlayerGame {
 protected:
  // Loads `objects` (a JSON list of objects) as a scene of its own, with a
  // director of kind `director` tagged "SME" in front of them.
  void Load(const std::string& objects, const char* director = "Scene_Events") {
    const std::string doc = std::string(R"({"objects": [{"name": "SME", "tag": "SME",
        "components": [{"type": ")") +
                            director + R"("}]}, )" + objects.substr(1) + "}";
    scene_ = &engine->scenes().LoadFromJson("T" + std::to_string(++loads_), Json::parse(doc),
                                            "test.json");
    engine->Step(kFrame);
    Mark();
  }
  // One object tagged "Object" with `id` and the rest of its Objects fields.
  static std::string Thing(const std::string& name, int id, const std::string& fields = "",
                           const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "tag": "Object", "components": [)" + more +
           R"({"type": "Objects", "id": )" + std::to_string(id) + fields + "}]}";
  }

  // A root object of the last loaded scene, active or not; none once destroyed.
  [[nodiscard]] SceneObject* Named(const char* name) const {
    return scene_->Find(std::string("/") + name).get();
  }
  [[nodiscard]] Objects& Of(const char* name) const {
    return *Named(name)->GetComponent<Objects>();
  }
  [[nodiscard]] Inventory& inventory() const { return OnGM<Inventory>(); }
  [[nodiscard]] MissionWaypoint& waypoint() const {
    return *FindWithTag<MissionWaypoint>("MainCamera");
  }
  [[nodiscard]] SceneObject* Target(int i) const { return waypoint().positions.at(i).get(); }

  // How often effect N played so far.
  [[nodiscard]] int Played(int effect) const {
    return audio().PlayCount(effects().sounds.at(static_cast<std::size_t>(effect))->name);
  }
  [[nodiscard]] static std::string Quoted(std::string_view text) {
    return Transcript::Quote(std::string(text));
  }
  // Whether the run showed notification / subtitle `id` (English).
  [[nodiscard]] bool Notified(const Transcript::Capture& c, int id) const {
    return c.Contains("notification shown: " + Quoted(NotificationText(0, id)));
  }
  [[nodiscard]] bool Subtitled(const Transcript::Capture& c, int id) const {
    return c.Contains(Quoted(SubtitleText(0, id)));
  }

 private:
  int loads_ = 0;
  Scene* scene_ = nullptr;
};

}  // namespace zarn::testing
