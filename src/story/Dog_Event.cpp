/*
 * Zarn_Out flags the saucer's animator and silences this object's own emitter; Destroy_Zarn
 * removes the object carrying this component, so it must come last.
 */
#include "story/Dog_Event.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace zarn {

ZARN_REGISTER(Dog_Event);

void Dog_Event::Zarn_Out() {
  ObjectRef saucer = at(objects, 0, "objects");
  if (auto* a = saucer ? saucer->GetComponent<Animator>() : nullptr) a->SetBool("zarn_out", true);
  if (auto* emitter = GetComponent<AudioSource>()) emitter->Stop();
}

void Dog_Event::Destroy_Zarn() {
  Destroy(objectRef());
}

}  // namespace zarn
