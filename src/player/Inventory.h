#pragma once
// The inventory, on "GM": numbered yes/no slots for story items, the
// cartridges carried for the guns, batteries, and the cartridge and
// magazine counts saved at the last checkpoint.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class WeaponScript;

class Inventory : public Component {
 public:
  std::vector<bool> items = std::vector<bool>(31, false);  // slots 0 to 30
  int ammoShotgun = 0;
  int tempAmmoShotgun = 0;
  int tempMagShotgun = 0;
  int batteries = 0;
  ObjectRef gm;
  ObjectRef player;

  void OnStart() override;

  void SetItem(int i);
  void AddItem(int id, int amount);
  void ShowAmmoShotGun();
  void RemoveShotgunAmmo();
  void AddAmmoShotGun(int value);
  void SaveTempAmmo(int mag);
  void SetTempAmmo();
  void PlaySound(int i);

  static void describe(Describe<Inventory>& d) {
    d.field("items", &Inventory::items)
        .field("ammoShotgun", &Inventory::ammoShotgun)
        .field("tempAmmoShotgun", &Inventory::tempAmmoShotgun)
        .field("tempMagShotgun", &Inventory::tempMagShotgun)
        .field("batteries", &Inventory::batteries)
        .field("gm", &Inventory::gm)
        .field("player", &Inventory::player)
        .op("SetItem", &Inventory::SetItem)
        .op("AddItem", &Inventory::AddItem)
        .op("ShowAmmoShotGun", &Inventory::ShowAmmoShotGun)
        .op("RemoveShotgunAmmo", &Inventory::RemoveShotgunAmmo)
        .op("AddAmmoShotGun", &Inventory::AddAmmoShotGun)
        .op("SaveTempAmmo", &Inventory::SaveTempAmmo)
        .op("SetTempAmmo", &Inventory::SetTempAmmo)
        .op("PlaySound", &Inventory::PlaySound);
  }
};

// The firearm in weapon slot 1 of the player (`WeaponControl.weapons[1]`,
// its `WeaponScript`), or null while the slot is empty.
[[nodiscard]] WeaponScript* SlotOneFirearm(const SceneObject* player);

}  // namespace zarn
