#pragma once
// The weapon slots on the player object: slot 0 unarmed, 1 the firearm,
// 2 the rocket launcher. One weapon in hand at a time; switching lowers the
// old one and raises the next; scripts put the weapon away for cinematics
// and death and bring it back afterwards.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Player;

class WeaponControl : public Component {
 public:
  std::vector<ObjectRef> weapons;  // slots in cycling order; 0 unarmed, others filled by AddWeapon
  std::vector<ObjectRef> items;    // weapon objects AddWeapon can put in a slot (set in the scene)
  int cur = 0;                     // slot in hand (set in the scene)
  // set by the code
  int curTemp = 0;   // slot in hand when RemoveWeapon ran; RestoreWeapon brings it back
  ObjectRef gm;      // the object tagged "GM"
  ObjectRef player;  // the player, from PlayerManager

  void OnStart() override;
  // The switch key (Tab) and button ("RB").
  void OnUpdate() override;

  // weapons[weapon] = items[item], then switches to it.
  void AddWeapon(int weapon, int item);
  void SetRemoveWeapon();
  void SetRestoreWeapon();
  // The carried-rounds text, through the gun in hand.
  void SetAmmoInventory();
  // Sound effect i of the SoundEffects on "GM", after sec.
  Routine PlaySound(int i, float sec);

  Routine SwitchWeapon();
  // To the next filled slot from i.
  Routine SetWeapon(int i);
  Routine RemoveWeapon();
  Routine RestoreWeapon();

  static void describe(Describe<WeaponControl>& d) {
    d.field("weapons", &WeaponControl::weapons)
        .field("items", &WeaponControl::items)
        .field("cur", &WeaponControl::cur)
        .field("curTemp", &WeaponControl::curTemp)
        .field("gm", &WeaponControl::gm)
        .field("player", &WeaponControl::player)
        .op("AddWeapon", &WeaponControl::AddWeapon)
        .op("SetRemoveWeapon", &WeaponControl::SetRemoveWeapon)
        .op("SetRestoreWeapon", &WeaponControl::SetRestoreWeapon)
        .op("SetAmmoInventory", &WeaponControl::SetAmmoInventory)
        .op("PlaySound", &WeaponControl::PlaySound)
        .op("SwitchWeapon", &WeaponControl::SwitchWeapon)
        .op("SetWeapon", &WeaponControl::SetWeapon)
        .op("RemoveWeapon", &WeaponControl::RemoveWeapon)
        .op("RestoreWeapon", &WeaponControl::RestoreWeapon);
  }

 private:
  // The first filled slot from `i` on, wrapping to 0.
  [[nodiscard]] int NextSlot(int i) const;
  [[nodiscard]] ObjectRef Slot(int i) const;
  [[nodiscard]] Player* PlayerState() const;
  void CrossFade(int slot, const char* state, float duration) const;
  // The weapon in hand out of sight and `next` in its place.
  void TakeInHand(int next);
  void ShowAmmo(bool val) const;
  void ReadyLauncher() const;
};

}  // namespace zarn
