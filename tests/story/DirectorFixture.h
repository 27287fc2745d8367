#pragma once
// The base scene with the island's director and its objects as the island
// scene carries them (its parts Island/director, Island/templates and the
// cut scenes of Island/cinematics), on a stand-in for the ground: the
// objects the director names in other parts (the junction panel, the
// hangar's roofs, the warehouse locker's key) are empty here, so no
// terrain or navigation mesh is built. The title menu is taken away first
// so that only the director's doing shows.
#include "../GameFixture.h"
#include "platform/input/InputService.h"
#include "platform/input/Key.h"
#include "player/Death_Event.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/LookAt.h"
#include "player/Player.h"
#include "story/Scene_Events.h"

namespace zarn::testing {

inline constexpr const char* kDirectorScene = R"({
  "include": ["Island/director", "Island/templates", "Island/enemies", "Island/cinematics",
              "Island/saucers"],
  "objects": [
    {"name": "Hotel", "children": [{"name": "JunctionWall"}]},
    {"name": "Hangar", "children": [{"name": "Roof0"}, {"name": "Roof1"}]},
    {"name": "WarehouseObjects", "children": [{"name": "HutKey", "active": false}]}
  ]})";

class DirectorGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->Step(kFrame);  // the title menu arrives
    engine->scenes().UnloadNow("MainMenu");
    engine->scenes().LoadFromJson("Island", Json::parse(kDirectorScene), "director-test");
    engine->Step(kFrame);  // the director starts
    Mark();
  }

  [[nodiscard]] Scene_Events& se() const { return *FindWithTag<Scene_Events>("SME"); }
  [[nodiscard]] SceneObject& object(int i) const { return *se().objects.at(i); }
  [[nodiscard]] SceneObject& rig() const { return *se().player; }
  [[nodiscard]] FirstPersonController& fpc() const {
    return *rig().GetComponent<FirstPersonController>();
  }
  [[nodiscard]] Player& playerState() const { return *rig().GetComponent<Player>(); }
  [[nodiscard]] Death_Event& death() const { return OnGM<Death_Event>(); }
  [[nodiscard]] bool InControl() const { return OnGM<FPSPlayer>().activo; }
  [[nodiscard]] LookAt& look() const {
    return *rig().Find("CamHolder/Main Camera")->GetComponent<LookAt>();
  }
  [[nodiscard]] ScriptedInput& input() const { return engine->service<InputService>()->scripted(); }
  // The pad's B, which the named input "B" answers to.
  void PressB() const { input().Tap(*ParseControl("joystick button 1")); }
  [[nodiscard]] std::string ShownSubtitle() const { return subtitles().subtitle->text(); }
  [[nodiscard]] std::string ShownNotification() const {
    return notifications().notification->text();
  }
};

}  // namespace zarn::testing
