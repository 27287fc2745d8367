#include "weapons/WeaponControl.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(WeaponControl);

void WeaponControl::AddWeapon(int, int) {
  NotBuilt(*this, "AddWeapon");
}
void WeaponControl::SetRemoveWeapon() {
  NotBuilt(*this, "SetRemoveWeapon");
}
void WeaponControl::SetRestoreWeapon() {
  NotBuilt(*this, "SetRestoreWeapon");
}
void WeaponControl::SetAmmoInventory() {
  NotBuilt(*this, "SetAmmoInventory");
}

Routine WeaponControl::PlaySound(int, float) {
  NotBuilt(*this, "PlaySound");
  co_return;
}
Routine WeaponControl::SwitchWeapon() {
  NotBuilt(*this, "SwitchWeapon");
  co_return;
}
Routine WeaponControl::SetWeapon(int) {
  NotBuilt(*this, "SetWeapon");
  co_return;
}
Routine WeaponControl::RemoveWeapon() {
  NotBuilt(*this, "RemoveWeapon");
  co_return;
}
Routine WeaponControl::RestoreWeapon() {
  NotBuilt(*this, "RestoreWeapon");
  co_return;
}

}  // namespace zarn
