#pragma once
// The base scene with its island rig (Player0) in play on a flat floor:
// the rig's controller enabled as a chapter start-up leaves it.
#include "../GameFixture.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Headbob.h"
#include "player/Player.h"

namespace zarn::testing {

class PlayerGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SceneObject& floor = engine->CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {60, 1, 60};
    OnGM<FPSPlayer>().ATCPlayer(true);
    engine->Step(kFrame);
    Mark();
  }

  [[nodiscard]] SceneObject& rig() const { return *FindWithTag("Player"); }
  [[nodiscard]] Player& player() const { return *rig().GetComponent<Player>(); }
  [[nodiscard]] FirstPersonController& fpc() const {
    return *rig().GetComponent<FirstPersonController>();
  }
  [[nodiscard]] Headbob& headbob() const { return *FindWithTag<Headbob>("CamHolder"); }
  [[nodiscard]] SceneObject& view() const { return *FindWithTag("MainCamera"); }
  [[nodiscard]] ScriptedInput& input() const { return engine->service<InputService>()->scripted(); }
};

}  // namespace zarn::testing
