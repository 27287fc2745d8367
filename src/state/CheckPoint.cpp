/*
 * Copies the shotgun ammunition into the inventory's temp fields when a collider tagged "Player"
 * enters.
 */
#include "state/CheckPoint.h"

#include "platform/physics/Collider.h"
#include "player/Inventory.h"
#include "weapons/WeaponScript.h"

namespace zarn {

ZARN_REGISTER(CheckPoint);

void CheckPoint::OnStart() {
  gm = FindWithTag("GM");
  player = FindWithTag("Player");
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The object may not have been there at OnStart, so it is looked up again.
  if (!gm) gm = FindWithTag("GM");
  auto* inv = gm ? gm->GetComponent<Inventory>() : nullptr;
  if (!inv) return;
  inv->tempAmmoShotgun = inv->ammoShotgun;
  const SceneObject* who = player ? player.get() : &other.gameObject();
  // With no firearm in slot 1, the magazine count saved earlier stays.
  if (WeaponScript* gun = SlotOneFirearm(who)) inv->tempMagShotgun = gun->mag;
}

}  // namespace zarn
