#pragma once
// The island rig (Player0) of the real base scene on a flat floor, with
// control handed over and the title menu out of the way: its weapon slots,
// the firearm, the rocket launcher, the inventory's cartridges and the
// HUD's ammunition texts as the game has them.
#include <string>

#include "../player/PlayerFixture.h"
#include "player/Inventory.h"
#include "weapons/Rocket_Launcher.h"
#include "weapons/UI_Weapons.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponScript.h"

namespace zarn::testing {

class WeaponGame : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    if (engine->scenes().IsLoaded("MainMenu")) engine->scenes().UnloadNow("MainMenu");
    engine->Step(kFrame);
    Mark();
  }

  void RunFor(double seconds) { RunTo(Now() + seconds); }

  [[nodiscard]] WeaponControl& control() const { return *rig().GetComponent<WeaponControl>(); }
  [[nodiscard]] WeaponScript& gun() const {
    return *rig().GetComponentInChildren<WeaponScript>(true);
  }
  [[nodiscard]] Rocket_Launcher& launcher() const {
    return *rig().GetComponentInChildren<Rocket_Launcher>(true);
  }
  [[nodiscard]] Inventory& inventory() const { return OnGM<Inventory>(); }
  [[nodiscard]] SceneObject& ammoContainer() const { return *ui().ammoCotainer; }
  [[nodiscard]] std::string AmmoText(Ref<UIText> UI_Weapons::*field) const {
    return (OnGM<UI_Weapons>().*field)->text();
  }

  // The firearm picked up and raised (the switch takes 0.5 s).
  void ArmFirearm() {
    control().AddWeapon(1, 1);
    RunFor(0.55);
  }

  // A solid block in front of the view, `distance` metres down +z.
  SceneObject& Block(const std::string& name, const std::string& tag, float distance) {
    SceneObject& b = engine->CreateObject(name);
    b.SetTag(tag);
    b.SetPosition({0, 1.6f, distance});
    b.AddComponent<BoxCollider>().size = {2, 2, 1};
    engine->Step(kFrame);
    return b;
  }

  [[nodiscard]] int Plays(const std::string& clip) const { return audio().PlayCount(clip); }
};

}  // namespace zarn::testing
