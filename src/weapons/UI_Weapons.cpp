/*
 * Turns each count into decimal text through one shared helper, which skips a text reference that
 * is not set.
 */
#include "weapons/UI_Weapons.h"

#include <string>

namespace zarn {

ZARN_REGISTER(UI_Weapons);

namespace {
void Show(const Ref<UIText>& text, int i) {
  if (text) text->SetText(std::to_string(i));
}
}  // namespace

void UI_Weapons::UpdateAmmoWeapon(int i) {
  Show(ammoWeapon, i);
}
void UI_Weapons::UpdateMagSize(int i) {
  Show(magSize, i);
}
void UI_Weapons::UpdateAmmoInventory(int i) {
  Show(ammoInventory, i);
}

}  // namespace zarn
