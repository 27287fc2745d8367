#pragma once
// The real base scene (GM with its services, the island rig as the player)
// and a small walled arena that includes the island's enemy part, so that
// the aliens under test are the game's own templates: their agents, view
// volumes, sight rays and layers as the island has them.
#include <string>

#include "../GameFixture.h"
#include "enemies/AlienBehaviour.h"
#include "platform/core/Transcript.h"
#include "platform/navigation/NavMesh.h"
#include "player/Death_Event.h"
#include "player/Player.h"
#include "story/Scene_Events.h"

namespace zarn::testing {

// 60 x 60 m of flat ground tagged "Terrain", a wall of 12 m across x at
// z = 10 (from x -6 to 6), and the island director on "SME".
inline constexpr const char* kArena = R"({
  "include": ["Island/enemies"],
  "objects": [
    {"name": "Floor", "tag": "Terrain", "position": [20, -0.5, 20],
     "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"name": "Wall", "position": [20, 1.5, 30],
     "components": [{"type": "BoxCollider", "size": [12, 3, 0.4]}]},
    {"name": "SME", "tag": "SME", "components": [{"type": "Scene_Events"}]}
  ]
})";

class EnemyArena : public GameFixture {
 protected:
  // The arena's middle; the wall runs across x at z = 30, from x 14 to 26.
  static constexpr Vec3 kMiddle{20, 0, 20};

  void SetUp() override {
    GameFixture::SetUp();
    arena = &engine->scenes().LoadFromJson("Arena", Json::parse(kArena), "arena.json");
    engine->Step(kFrame);
    NavMesh::Bake();
    PlacePlayer(kMiddle + Vec3(0, 0, -15));
    engine->Step(kFrame);
    Mark();
  }

  [[nodiscard]] SceneObject& rig() const { return *FindWithTag("Player"); }
  [[nodiscard]] Player& player() const { return *rig().GetComponent<Player>(); }
  [[nodiscard]] Death_Event& death() const { return OnGM<Death_Event>(); }
  [[nodiscard]] Scene_Events& director() const { return *FindWithTag<Scene_Events>("SME"); }

  void PlacePlayer(const Vec3& at, float yaw = 0) {
    rig().SetPosition(at);
    rig().SetEulerAngles({0, yaw, 0});
  }

  // A copy of one of the arena's templates, as the spawners make them.
  template <class T>
  T& Spawn(const std::string& name, const Vec3& at, float yaw = 0) {
    ObjectRef tpl = arena->FindTemplate(name);
    if (!tpl) tpl = engine->scenes().Get("Base")->FindTemplate(name);
    EXPECT_TRUE(tpl) << name;
    ObjectRef copy = Instantiate(tpl, at, EulerDegrees({0, yaw, 0}));
    return *copy->GetComponent<T>();
  }

  // Log lines that say `what`, of any alien ("log: Alien1: killed").
  [[nodiscard]] int Said(std::string_view what) const {
    int n = 0;
    for (const std::string& line : log.lines())
      if (line.find("log: ") != std::string::npos && line.ends_with(": " + std::string(what))) ++n;
    return n;
  }

  // The island director counts deaths once its body is written; until then
  // only the log word shows them.
  [[nodiscard]] bool DirectorCounts() {
    SceneObject& probe = engine->CreateObject("Probe");
    auto& d = probe.AddComponent<Scene_Events>();
    d.AliensDeadCount();
    const bool counts = d.aliensDead == 1;
    Destroy(ObjectRef(&probe));
    return counts;
  }

  [[nodiscard]] static float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
  }

  Transcript::Capture log;
  Scene* arena = nullptr;
};

}  // namespace zarn::testing
