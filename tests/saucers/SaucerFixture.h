#pragma once
// The island's director (as DirectorGame has it) over a flat piece of
// terrain under the player at the origin, and small saucers to spawn over
// it: a dropship that drops stand-in aliens, and abductions with a trigger
// volume 60 m up. The player's rig gets the capsule that takes over from
// its mover while it is lifted, switched off.
#include "../story/DirectorFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"

namespace zarn::testing {

inline constexpr const char* kSaucerScene = R"({
  "objects": [
    {"name": "Ground", "tag": "Terrain", "layer": 10, "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [600, 1, 600]}]}
  ],
  "templates": [
    {"name": "DroppedAlien", "tag": "Alien"},
    {"name": "Dropship", "tag": "Zarn",
      "components": [
        {"type": "Zarn_Patrol", "speed": 20,
          "positions": ["template:Dropship/Drop0", "template:Dropship/Drop1", "template:Dropship/Drop2"],
          "objects": ["template:Dropship/RedLight", "template:Dropship/Probe"],
          "templates": ["template:DroppedAlien"], "hitLayer": 1025}
      ],
      "children": [
        {"name": "RedLight", "active": false},
        {"name": "Probe", "rotation": [90, 0, 0]},
        {"name": "Drop0", "position": [-4, -2, 0], "rotation": [0, 30, 0]},
        {"name": "Drop1", "position": [0, -2, 4], "rotation": [0, 60, 0]},
        {"name": "Drop2", "position": [4, -2, 0], "rotation": [0, 90, 0]}
      ]},
    {"name": "Abduction0", "components": [
      {"type": "BoxCollider", "size": [10, 4, 10], "isTrigger": true},
      {"type": "Abduction", "speed": 10, "id": 0}]},
    {"name": "Abduction1", "components": [
      {"type": "BoxCollider", "size": [10, 4, 10], "isTrigger": true},
      {"type": "Abduction", "speed": 10, "id": 1}]},
    {"name": "Charge", "tag": "SaucerCharge"},
    {"name": "Shot", "tag": "ProjectileAlien"},
    {"name": "BattleSaucer", "tag": "SubBoss",
      "components": [
        {"type": "Zarn_Patrol_02", "idle": true, "hp": 3, "shield": "template:BattleSaucer/Shield",
          "pos_pp": "template:BattleSaucer/Muzzle", "templates": ["template:Charge", "template:Shot"]}
      ],
      "children": [
        {"name": "Shield", "active": false},
        {"name": "Muzzle", "position": [0, -2, 0], "rotation": [90, 0, 0]}
      ]},
    {"name": "Boss", "tag": "Boss",
      "components": [
        {"type": "Zarn_Patrol_00", "idle": true, "hp": 2, "shield": "template:Boss/Shield",
          "pos_pp": "template:Boss/Muzzle", "templates": ["template:Charge", "template:Shot"]}
      ],
      "children": [
        {"name": "Shield", "active": false},
        {"name": "Muzzle", "position": [0, -2, 0], "rotation": [90, 0, 0]}
      ]},
    {"name": "SpinningSaucer",
      "components": [
        {"type": "Zarn", "yAngle": 2, "pos_pp": "template:SpinningSaucer/Muzzle",
          "templates": ["template:Charge", "template:Shot"]}
      ],
      "children": [{"name": "Muzzle", "position": [0, -2, 0]}]},
    {"name": "FinalAbduction", "components": [
      {"type": "BoxCollider", "size": [10, 4, 10], "isTrigger": true},
      {"type": "AbductionEnd", "speed": 10}]}
  ]})";

class SaucerGame : public DirectorGame {
 protected:
  void SetUp() override {
    DirectorGame::SetUp();
    saucers =
        &engine->scenes().LoadFromJson("SaucerTest", Json::parse(kSaucerScene), "saucer-test");
    auto& capsule = rig().AddComponent<CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    capsule.height = 1.8f;
    capsule.radius = 0.35f;
    capsule.SetEnabled(false);
    engine->Step(kFrame);
    Mark();
  }

  // A copy of one of the scene's saucer templates, as a spawner makes it.
  SceneObject& Spawn(std::string_view name, const Vec3& at) {
    ObjectRef copy = Instantiate(saucers->FindTemplate(name), at, Quat{1, 0, 0, 0});
    EXPECT_TRUE(copy) << name;
    return *copy;
  }
  template <class T>
  [[nodiscard]] T& Of(SceneObject& o) const {
    T* t = o.GetComponent<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  [[nodiscard]] CharacterController& mover() const {
    return *rig().GetComponent<CharacterController>();
  }
  [[nodiscard]] CapsuleCollider& capsule() const { return *rig().GetComponent<CapsuleCollider>(); }
  [[nodiscard]] int SongPlays(int song) const {
    return audio().PlayCount(music().songs.at(static_cast<std::size_t>(song))->name);
  }
  // Steps one frame at a time until `done` holds; false if it does not
  // within `limit` seconds.
  template <class F>
  bool StepUntil(F done, double limit) {
    const double end = Now() + limit;
    while (!done()) {
      if (Now() > end) return false;
      engine->Step(kFrame);
    }
    return true;
  }

  Scene* saucers = nullptr;
};

}  // namespace zarn::testing
