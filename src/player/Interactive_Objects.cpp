/*
 * Turns a prop loose on its first impact and destroys it after a delay; `block` makes later
 * impacts do nothing, so only one timer starts.
 */
#include "player/Interactive_Objects.h"

namespace zarn {

ZARN_REGISTER(Interactive_Objects);

namespace {
constexpr int kFallenLayer = 19;  // "Debris"
}  // namespace

void Interactive_Objects::TakeImpact() {
  if (block) return;
  block = true;
  if (!rb) rb = gameObject().GetComponent<Rigidbody>();
  // A kinematic body ignores gravity and forces, so the prop could not fall without this.
  if (rb) rb->isKinematic = false;
  gameObject().SetLayer(kFallenLayer);
  StartRoutine(DisableCllider(15));
}

Routine Interactive_Objects::DisableCllider(float sec) {
  co_await Wait(sec);
  Destroy(objectRef());
}

}  // namespace zarn
