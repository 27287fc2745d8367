/*
 * Both the trigger test and Shoot require rounds; FinishShot ends the shot even when no projectile
 * was created.
 */
#include "weapons/PlasmaGun.h"

namespace zarn {

ZARN_REGISTER(PlasmaGun);

bool PlasmaGun::FireInput() const {
  return mag > 0 && FireButton();
}

void PlasmaGun::Shoot() {
  if (mag <= 0) return;
  if (pp && pp_point) Instantiate(pp, pp_point->position(), pp_point->rotation());
  FinishShot();
}

}  // namespace zarn
