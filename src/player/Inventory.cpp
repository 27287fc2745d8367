/*
 * Keeps the item flags and ammunition counts and pushes changes to the screen through components
 * on the GM object. Changes to the cartridge reserve made by pickups, reloads and restores end in
 * ShowAmmoShotGun, which keeps the display in step. SaveTempAmmo and SetTempAmmo work as a pair:
 * the first stores reserve and magazine, the second writes them back.
 */
#include "player/Inventory.h"

#include "audio/SoundEffects.h"
#include "hud/UI.h"
#include "menus/MenuTools.h"
#include "weapons/UI_Weapons.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponScript.h"

namespace zarn {

ZARN_REGISTER(Inventory);

namespace {
constexpr int kPickupSound = 31;
constexpr int kCameraItem = 28;
constexpr int kCameraButton = 1;

void ShowCameraButton(SceneObject* gm) {
  auto* ui = gm ? gm->GetComponent<UI>() : nullptr;
  if (!ui) return;
  if (ObjectRef b = at(ui->controls, kCameraButton, "controls")) b->SetActive(true);
}

UI_Weapons* AmmoTexts(SceneObject* gm) {
  return gm ? gm->GetComponent<UI_Weapons>() : nullptr;
}
}  // namespace

WeaponScript* SlotOneFirearm(const SceneObject* player) {
  // Weapons sit in the rig's children and are switched off while not in
  // hand, so inactive ones count.
  auto* control = player ? player->GetComponentInChildren<WeaponControl>(true) : nullptr;
  if (!control) return nullptr;
  ObjectRef weapon = menu::Entry(control->weapons, 1);
  return weapon ? weapon->GetComponentInChildren<WeaponScript>(true) : nullptr;
}

void Inventory::OnStart() {
  gm = FindWithTag("GM");
}

// Marks the story slot, so `i` must lie within `items`, 0 to 30 by default. AddItem never touches
// these flags.
void Inventory::SetItem(int i) {
  PlaySound(kPickupSound);
  at(items, i, "items") = true;
  if (i == kCameraItem) ShowCameraButton(gm.get());
}

// Only id 0 uses `amount`: with 4 cartridges carried, AddItem(0, 6) leaves 10. A battery pickup
// adds one whatever the amount, and an unlisted id just plays the sound.
void Inventory::AddItem(int id, int amount) {
  PlaySound(kPickupSound);
  switch (id) {
    case kCameraItem:
      ShowCameraButton(gm.get());
      break;
    case 1:
      ++batteries;
      break;
    case 0:
      ammoShotgun += amount;
      ShowAmmoShotGun();
      break;
    default:
      break;
  }
}

void Inventory::ShowAmmoShotGun() {
  if (auto* texts = AmmoTexts(gm.get())) texts->UpdateAmmoInventory(ammoShotgun);
}

void Inventory::RemoveShotgunAmmo() {
  --ammoShotgun;
  ShowAmmoShotGun();
}

void Inventory::AddAmmoShotGun(int value) {
  ammoShotgun += value;
  ShowAmmoShotGun();
}

void Inventory::SaveTempAmmo(int mag) {
  tempAmmoShotgun = ammoShotgun;
  tempMagShotgun = mag;
}

// The reserve is restored before the gun is looked up; with slot 1 empty, the magazine and both
// displays stay as they are.
void Inventory::SetTempAmmo() {
  ammoShotgun = tempAmmoShotgun;
  ObjectRef who = player ? player : FindWithTag("Player");
  WeaponScript* gun = SlotOneFirearm(who.get());
  if (!gun) return;
  gun->mag = tempMagShotgun;
  ShowAmmoShotGun();
  if (auto* texts = AmmoTexts(gm.get())) texts->UpdateAmmoWeapon(tempMagShotgun);
}

// Falls back to PlaySoundOnGM while `gm` is unset or carries no SoundEffects.
void Inventory::PlaySound(int i) {
  if (auto* fx = gm ? gm->GetComponent<SoundEffects>() : nullptr)
    fx->PlaySound(i);
  else
    PlaySoundOnGM(i);
}

}  // namespace zarn
