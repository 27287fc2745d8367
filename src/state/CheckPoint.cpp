#include "state/CheckPoint.h"

#include "platform/physics/Collider.h"
#include "player/ByName.h"
#include "player/Inventory.h"

namespace zarn {

ZARN_REGISTER(CheckPoint);

void CheckPoint::OnStart() {
  gm = FindWithTag("GM");
  player = FindWithTag("Player");
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!gm) gm = FindWithTag("GM");
  auto* inv = gm ? gm->GetComponent<Inventory>() : nullptr;
  if (!inv) return;
  inv->tempAmmoShotgun = inv->ammoShotgun;
  const SceneObject* who = player ? player.get() : &other.gameObject();
  if (Component* gun = SlotOneFirearm(who))
    if (auto mag = byname::Get(gun, "mag")) inv->tempMagShotgun = static_cast<int>(mag->AsNumber());
}

}  // namespace zarn
