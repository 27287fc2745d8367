/*
 * Hits by ray, with no projectile: an empty magazine only plays its sound, while a shot with
 * rounds reaches FinishShot whether or not the ray hit.
 */
#include "weapons/WeaponScript.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace zarn {

ZARN_REGISTER(WeaponScript);

namespace {
constexpr float kDelayWhenEmptied = 0.15f;
}  // namespace

bool WeaponScript::FireInput() const {
  return FireButton() || Input::GetAxisRaw("Right Trigger") == 1.0f;
}

// Goes by the rounds left at the time of the call: with none, the delay is 0.15 s whatever rof is.
float WeaponScript::DelayAfterShot() const {
  return mag <= 0 ? kDelayWhenEmptied : rof;
}

void WeaponScript::Shoot() {
  if (mag <= 0) {
    if (au && au_empty) au->PlayOneShot(au_empty);
    return;
  }
  RaycastHit hit;
  if (camera &&
      Physics::Raycast(camera->position(), camera->forward(), &hit, Physics::kInfinity, hitLayer)) {
    target = hit.gameObject;
    targetTag = target ? target->tag() : std::string();
    DamageToEnemy();
  }
  FinishShot();
}

}  // namespace zarn
