/*
 * Timers flip one flag together with the animator's bools, and the frame update moves her only
 * while it is set.
 */
#include "cinematics/Female_Cinematic.h"

namespace zarn {

ZARN_REGISTER(Female_Cinematic);

void Female_Cinematic::SetWalk() {
  StartRoutine(SetWalk(25, true));
  // Both waits count from the same call, so this one does not add to the first.
  StartRoutine(SetWalk(33, false));
}

Routine Female_Cinematic::SetWalk(float sec, bool val) {
  co_await Wait(sec);
  walk = val;
  if (a) {
    a->SetBool("idle", !val);
    a->SetBool("walk", val);
  }
}

void Female_Cinematic::OnUpdate() {
  if (!walk) return;
  // Along the world's axis, whatever way she faces.
  gameObject().Translate(Vec3(-speed * Time::deltaTime(), 0, 0), Space::World);
}

}  // namespace zarn
