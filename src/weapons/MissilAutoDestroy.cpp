/*
 * Starts one timer routine in OnStart; when its wait of kLifetime ends, the routine destroys its
 * own object.
 */
#include "weapons/MissilAutoDestroy.h"

namespace zarn {

ZARN_REGISTER(MissilAutoDestroy);

namespace {
constexpr double kLifetime = 5;
}  // namespace

void MissilAutoDestroy::OnStart() {
  StartRoutine(AutoDestroyObject());
}

Routine MissilAutoDestroy::AutoDestroyObject() {
  co_await Wait(kLifetime);
  Destroy(objectRef());
}

}  // namespace zarn
