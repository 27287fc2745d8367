/*
 * Starts one routine in OnStart that waits out kLifetime and then destroys the object owning this
 * component.
 */
#include "enemies/AutoDestroy.h"

namespace zarn {

ZARN_REGISTER(AutoDestroy);

namespace {
constexpr float kLifetime = 5;
}  // namespace

void AutoDestroy::OnStart() {
  StartRoutine(AutoDestroyObject());
}

Routine AutoDestroy::AutoDestroyObject() {
  co_await Wait(kLifetime);
  Destroy(objectRef());
}

}  // namespace zarn
