// Weapon slots on the island rig: picking up, switching with the key,
// putting away and bringing back, with the ammunition container and the
// equip sound at the times the routines give.
#include "WeaponsFixture.h"

namespace zarn::testing {
namespace {

constexpr const char* kEquip = "sfx_25_weapon_equip";

class WeaponSlots : public WeaponGame {
 protected:
  [[nodiscard]] SceneObject& Item(int i) const { return *control().items.at(i); }
  void PressSwitch() { input().Tap(Control::Of(Key::Tab)); }
};

TEST_F(WeaponSlots, StartsUnarmedWithOnlyTheEmptyHandActive) {
  EXPECT_EQ(control().cur, 0);
  EXPECT_TRUE(Item(0).activeSelf());
  EXPECT_FALSE(Item(1).activeSelf());
  EXPECT_FALSE(Item(2).activeSelf());
  EXPECT_FALSE(ammoContainer().activeSelf());
}

TEST_F(WeaponSlots, PickingUpTheFirearmRaisesItAfterHalfASecondWithItsAmmunition) {
  inventory().ammoShotgun = 7;
  control().AddWeapon(1, 1);
  // RunTo takes a time since the last Mark, RunFor a time from now. The pair 0.45 and 0.55
  // brackets the half second, so a switch that comes early or late fails.
  RunTo(0.45);
  EXPECT_EQ(control().cur, 0) << "the switch waits 0.5 s";
  RunTo(0.55);
  EXPECT_EQ(control().cur, 1);
  EXPECT_TRUE(Item(1).activeSelf());
  EXPECT_FALSE(Item(0).activeSelf()) << "the empty hand goes away as any weapon in hand does";
  EXPECT_TRUE(ammoContainer().activeSelf());
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoInventory), "7");
  EXPECT_EQ(AmmoText(&UI_Weapons::ammoWeapon), "6");
  EXPECT_EQ(AmmoText(&UI_Weapons::magSize), "6");
  EXPECT_EQ(Plays(kEquip), 0);
  // 0.5 s to the raise plus 0.3 s makes 0.8 s, so the sound is absent at 0.55 and present at 0.85.
  RunTo(0.85);
  EXPECT_EQ(Plays(kEquip), 1) << "equip sound 0.3 s after the raise";
}

TEST_F(WeaponSlots, WithOnlyTheFirearmTheSwitchAlternatesBetweenItAndTheEmptyHand) {
  ArmFirearm();
  // Slot 1 is in hand at the start, so the first press passes the empty slot 2 and wraps round to
  // 0; the next finds slot 1 again.
  for (int expected : {0, 1, 0, 1}) {
    PressSwitch();
    RunFor(0.6);
    EXPECT_EQ(control().cur, expected);
    EXPECT_EQ(Item(1).activeSelf(), expected == 1);
    EXPECT_EQ(ammoContainer().activeSelf(), expected == 1);
  }
}

TEST_F(WeaponSlots, TwoPressesWithinTheLoweringSkipASlot) {
  // Filling the slots directly skips AddWeapon and its delays, so the presses start from slot 0
  // with both weapons owned. The first press leads to 1 and the second, 0.1 s later, to 2.
  control().weapons.at(1) = control().items.at(1);
  control().weapons.at(2) = control().items.at(2);
  PressSwitch();
  RunFor(0.1);
  PressSwitch();
  RunFor(0.6);
  EXPECT_EQ(control().cur, 2) << "two searches one after the other";
}

TEST_F(WeaponSlots, TheSwitchIsRefusedWhileDeadOrLocked) {
  ArmFirearm();
  player().alive = false;
  PressSwitch();
  RunFor(0.6);
  EXPECT_EQ(control().cur, 1);
  player().alive = true;
  player().lockWeapon = true;
  PressSwitch();
  RunFor(0.6);
  EXPECT_EQ(control().cur, 1);
}

TEST_F(WeaponSlots, TheLauncherPickedUpUnarmedShowsAfterEightTenthsWithTheEquipSound) {
  launcher().block = true;
  control().AddWeapon(2, 2);
  RunTo(0.75);
  EXPECT_FALSE(Item(2).activeSelf());
  RunTo(0.85);
  EXPECT_EQ(control().cur, 2);
  EXPECT_TRUE(Item(2).activeSelf());
  EXPECT_FALSE(ammoContainer().activeSelf());
  EXPECT_TRUE(launcher().block) << "picking up does not ready the launcher";
  RunTo(1.15);
  EXPECT_EQ(Plays(kEquip), 1);
}

TEST_F(WeaponSlots, SwitchingToTheLauncherReadiesIt) {
  control().weapons.at(2) = control().items.at(2);
  launcher().block = true;
  PressSwitch();
  RunFor(0.6);
  EXPECT_EQ(control().cur, 2);
  EXPECT_FALSE(launcher().block);
}

TEST_F(WeaponSlots, PuttingAwayWhileUnarmedStillTakesHalfASecondToHideTheAmmunition) {
  // Unarmed, the container starts hidden, so it is switched on by hand; otherwise the last check
  // on it would pass without the routine doing anything.
  ammoContainer().SetActive(true);
  control().SetRemoveWeapon();
  RunTo(0.45);
  EXPECT_TRUE(ammoContainer().activeSelf());
  RunTo(0.55);
  EXPECT_FALSE(ammoContainer().activeSelf());
  EXPECT_FALSE(Item(0).activeSelf()) << "the empty hand is not brought out";
}

TEST_F(WeaponSlots, RemoveAndRestoreBringTheFirearmBack) {
  ArmFirearm();
  // Arming has used up time, so the clock is set anew and 0.55 is measured from the removal.
  Mark();
  control().SetRemoveWeapon();
  RunTo(0.55);
  EXPECT_EQ(control().cur, 0);
  // curTemp keeps the slot that was in hand while cur drops to 0; the restore reads it back.
  EXPECT_EQ(control().curTemp, 1);
  EXPECT_FALSE(Item(1).activeSelf());
  Mark();
  control().SetRestoreWeapon();
  RunTo(0.25);
  EXPECT_FALSE(Item(1).activeSelf());
  RunTo(0.35);
  EXPECT_EQ(control().cur, 1);
  EXPECT_TRUE(Item(1).activeSelf());
  EXPECT_TRUE(ammoContainer().activeSelf());
}

TEST_F(WeaponSlots, ASecondRemovalForgetsTheWeaponSoTheRestoreBringsNothing) {
  ArmFirearm();
  control().SetRemoveWeapon();
  RunFor(0.6);
  // By now cur is 0, so this removal overwrites the remembered 1 with 0.
  control().SetRemoveWeapon();
  RunFor(0.6);
  control().SetRestoreWeapon();
  RunFor(0.4);
  EXPECT_EQ(control().curTemp, 0);
  EXPECT_EQ(control().cur, 0);
  EXPECT_FALSE(Item(1).activeSelf());
  EXPECT_TRUE(Item(0).activeSelf()) << "the remembered slot 0 is what comes back";
}

TEST_F(WeaponSlots, ARestoreWithoutRemovalBringsTheEmptyHand) {
  // The hand starts active, so it is hidden first to make the effect of the restore visible.
  Item(0).SetActive(false);
  control().SetRestoreWeapon();
  RunFor(0.35);
  EXPECT_TRUE(Item(0).activeSelf());
  EXPECT_EQ(control().cur, 0);
}

TEST_F(WeaponSlots, ASlotListWithoutTheEmptyHandDoesNotHang) {
  // Neither slot holds anything, not even slot 0, so a search that stops only at a filled slot
  // would circle forever. It has to give up and leave cur at 0.
  control().weapons = {ObjectRef{}, ObjectRef{}};
  PressSwitch();
  RunFor(0.6);
  EXPECT_EQ(control().cur, 0);
}

}  // namespace
}  // namespace zarn::testing
