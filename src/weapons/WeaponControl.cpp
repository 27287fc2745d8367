/*
 * Moves cur between the entries of weapons and keeps the active objects in step with it. A switch
 * runs as a routine in a fixed order: lower the old weapon, wait, swap the active objects and cur,
 * then raise the new one and set the ammo display. The switch key leads to SwitchWeapon, AddWeapon
 * to SwitchWeapon or SetWeapon, and scripts reach RemoveWeapon and RestoreWeapon, which pass the
 * slot through curTemp. Slot 0 has no Lower or Raise and shows no ammo.
 */
#include "weapons/WeaponControl.h"

#include "audio/SoundEffects.h"
#include "hud/UI.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "state/PlayerManager.h"
#include "weapons/Firearm.h"
#include "weapons/Rocket_Launcher.h"

namespace zarn {

ZARN_REGISTER(WeaponControl);

namespace {
// A slot number, and in AddWeapon also an index into items.
constexpr int kFirearmSlot = 1;
constexpr int kLauncherSlot = 2;
constexpr int kEquipSound = 25;
constexpr float kEquipSoundDelay = 0.3f;
constexpr float kLowerTransition = 0.15f;
constexpr double kLowerTime = 0.5;
constexpr double kPickUpDelay = 0.3;
}  // namespace

void WeaponControl::OnStart() {
  gm = FindWithTag("GM");
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
    if (ObjectRef w = weapons[static_cast<std::size_t>(i)]) w->SetActive(i == cur);
}

void WeaponControl::OnUpdate() {
  if (!Input::GetKeyDown(Key::Tab) && !Input::GetButtonDown("RB")) return;
  const Player* p = PlayerState();
  if (p && p->alive && !p->lockWeapon) StartRoutine(SwitchWeapon());
}

Player* WeaponControl::PlayerState() const {
  // The chapter start-up names the current rig; until it does, the rig
  // carrying these slots is the player.
  if (player)
    if (auto* p = player->GetComponent<Player>()) return p;
  return GetComponent<Player>();
}

ObjectRef WeaponControl::Slot(int i) const {
  return i >= 0 && i < static_cast<int>(weapons.size()) ? weapons[static_cast<std::size_t>(i)]
                                                        : ObjectRef{};
}

// With slots 0 and 2 filled out of three, NextSlot(1) skips 1 and returns 2, while NextSlot(3) is
// past the end and returns 0. An empty list never enters the loop, so the remainder by n = 0 is
// not computed.
int WeaponControl::NextSlot(int i) const {
  const int n = static_cast<int>(weapons.size());
  if (i >= n || i < 0) i = 0;
  // Slot 0 is always filled in a sound scene; one lap at most, so a list
  // without it cannot hang the game.
  for (int step = 0; step < n; ++step, i = (i + 1) % n)
    if (weapons[static_cast<std::size_t>(i)]) return i;
  return 0;
}

void WeaponControl::CrossFade(int slot, const char* state, float duration) const {
  ObjectRef w = Slot(slot);
  auto* anim = w ? w->GetComponentInChildren<Animator>(true) : nullptr;
  if (anim) anim->CrossFade(state, duration);
}

void WeaponControl::TakeInHand(int next) {
  // The old weapon is switched off while cur still names it; only then does cur move.
  if (ObjectRef w = Slot(cur)) w->SetActive(false);
  cur = next;
  if (ObjectRef w = Slot(cur)) w->SetActive(true);
}

void WeaponControl::ShowAmmo(bool val) const {
  auto* ui = gm ? gm->GetComponent<UI>() : FindWithTag<UI>("GM");
  if (ui && ui->ammoCotainer) ui->ammoCotainer->SetActive(val);
}

void WeaponControl::ReadyLauncher() const {
  ObjectRef w = Slot(kLauncherSlot);
  if (auto* launcher = w ? w->GetComponentInChildren<Rocket_Launcher>(true) : nullptr)
    launcher->block = false;
}

void WeaponControl::AddWeapon(int weapon, int item) {
  // The slot is filled before the routine starts, because NextSlot passes over empty slots.
  at(weapons, weapon, "weapons") = at(items, item, "items");
  if (item == kFirearmSlot)
    StartRoutine(SwitchWeapon());
  else
    StartRoutine(SetWeapon(item));
}

void WeaponControl::SetRemoveWeapon() {
  StartRoutine(RemoveWeapon());
}

void WeaponControl::SetRestoreWeapon() {
  StartRoutine(RestoreWeapon());
}

void WeaponControl::SetAmmoInventory() {
  ObjectRef w = Slot(cur);
  if (auto* gun = w ? w->GetComponentInChildren<Firearm>(true) : nullptr) gun->CheckAmmoInventory();
}

Routine WeaponControl::PlaySound(int i, float sec) {
  return SoundAfter(sec, i);
}

Routine WeaponControl::SwitchWeapon() {
  if (cur != 0) CrossFade(cur, "Lower", kLowerTransition);
  co_await Wait(kLowerTime);
  TakeInHand(NextSlot(cur + 1));
  if (cur == 0) {
    // Empty-handed: no rounds to show.
    ShowAmmo(false);
    co_return;
  }
  CrossFade(cur, "Raise", 0);
  if (cur == kFirearmSlot) {
    StartRoutine(PlaySound(kEquipSound, kEquipSoundDelay));
    ShowAmmo(true);
    // Finds the gun through cur, so it must follow TakeInHand.
    SetAmmoInventory();
  } else {
    ShowAmmo(false);
  }
  // A launcher blocks itself on firing; clearing the flag here lets it fire as soon as it is in
  // hand.
  if (cur == kLauncherSlot) ReadyLauncher();
}

Routine WeaponControl::SetWeapon(int i) {
  // Adds 0.3 s before the 0.5 s of lowering, so the swap comes about 0.8 s after the call.
  co_await Wait(kPickUpDelay);
  if (cur != 0) CrossFade(cur, "Lower", kLowerTransition);
  co_await Wait(kLowerTime);
  TakeInHand(NextSlot(i));
  StartRoutine(PlaySound(kEquipSound, kEquipSoundDelay));
  if (cur == 0) {
    ShowAmmo(false);
    co_return;
  }
  CrossFade(cur, "Raise", 0);
  if (cur == kFirearmSlot) {
    ShowAmmo(true);
    SetAmmoInventory();
  } else {
    ShowAmmo(false);
  }
}

Routine WeaponControl::RemoveWeapon() {
  // Saved before cur is set to 0 below, as RestoreWeapon needs the old slot.
  curTemp = cur;
  if (cur != 0) CrossFade(cur, "Lower", kLowerTransition);
  co_await Wait(kLowerTime);
  if (ObjectRef w = Slot(cur)) w->SetActive(false);
  cur = 0;
  ShowAmmo(false);
}

Routine WeaponControl::RestoreWeapon() {
  co_await Wait(kPickUpDelay);
  ObjectRef w = Slot(curTemp);
  if (w) w->SetActive(true);
  // For slot 0 only its object is switched on: there is nothing to raise, and RemoveWeapon has
  // already set cur to 0 and hidden the ammo.
  if (curTemp == 0) co_return;
  CrossFade(curTemp, "Raise", 0);
  cur = curTemp;
  if (cur == kLauncherSlot) {
    ReadyLauncher();
    ShowAmmo(false);
  }
  if (cur == kFirearmSlot) {
    ShowAmmo(true);
    SetAmmoInventory();
  }
}

}  // namespace zarn
