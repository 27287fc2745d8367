#pragma once
// The ammunition texts of the HUD, on "GM": rounds in the magazine, the
// magazine size and the rounds carried.
#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class UI_Weapons : public Component {
 public:
  Ref<UIText> ammoWeapon;     // rounds in the magazine
  Ref<UIText> magSize;        // magazine size
  Ref<UIText> ammoInventory;  // rounds carried

  void UpdateAmmoWeapon(int i);
  void UpdateMagSize(int i);
  void UpdateAmmoInventory(int i);

  static void describe(Describe<UI_Weapons>& d) {
    d.field("ammoWeapon", &UI_Weapons::ammoWeapon)
        .field("magSize", &UI_Weapons::magSize)
        .field("ammoInventory", &UI_Weapons::ammoInventory)
        .op("UpdateAmmoWeapon", &UI_Weapons::UpdateAmmoWeapon)
        .op("UpdateMagSize", &UI_Weapons::UpdateMagSize)
        .op("UpdateAmmoInventory", &UI_Weapons::UpdateAmmoInventory);
  }
};

}  // namespace zarn
