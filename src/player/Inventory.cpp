#include "player/Inventory.h"

#include "audio/SoundEffects.h"
#include "hud/UI.h"
#include "player/ByName.h"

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

void Weapons(SceneObject* gm, const char* op, int value) {
  byname::Call(gm, "UI_Weapons", op, {Value(value)});
}
}  // namespace

Component* SlotOneFirearm(const SceneObject* player) {
  Component* control = byname::InChildren(player, "WeaponControl");
  if (!control) return nullptr;
  auto slot = byname::GetAt(control, "weapons", 1);
  if (!slot) return nullptr;
  SceneObject* weapon = slot->AsObject().get();
  return weapon ? byname::InChildren(weapon, "WeaponScript") : nullptr;
}

void Inventory::OnStart() {
  gm = FindWithTag("GM");
}

void Inventory::SetItem(int i) {
  PlaySound(kPickupSound);
  at(items, i, "items") = true;
  if (i == kCameraItem) ShowCameraButton(gm.get());
}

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
  Weapons(gm.get(), "UpdateAmmoInventory", ammoShotgun);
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

void Inventory::SetTempAmmo() {
  ammoShotgun = tempAmmoShotgun;
  ObjectRef who = player ? player : FindWithTag("Player");
  Component* gun = SlotOneFirearm(who.get());
  if (!gun) return;
  byname::Set(gun, "mag", Value(tempMagShotgun));
  ShowAmmoShotGun();
  Weapons(gm.get(), "UpdateAmmoWeapon", tempMagShotgun);
}

void Inventory::PlaySound(int i) {
  if (auto* fx = gm ? gm->GetComponent<SoundEffects>() : nullptr)
    fx->PlaySound(i);
  else
    PlaySoundOnGM(i);
}

}  // namespace zarn
