#include "weapons/UI_Weapons.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(UI_Weapons);

void UI_Weapons::UpdateAmmoWeapon(int) {
  NotBuilt(*this, "UpdateAmmoWeapon");
}
void UI_Weapons::UpdateMagSize(int) {
  NotBuilt(*this, "UpdateMagSize");
}
void UI_Weapons::UpdateAmmoInventory(int) {
  NotBuilt(*this, "UpdateAmmoInventory");
}

}  // namespace zarn
