/*
 * Finds "GM", then runs two independent timers, so the ambience at 2 s comes before the handover
 * at 5 s.
 */
#include "story/Events_SS2.h"

#include "platform/audio/AudioSource.h"
#include "player/FPSPlayer.h"
#include "state/FadeRoutine.h"

namespace zarn {

ZARN_REGISTER(Events_SS2);

void Events_SS2::OnStart() {
  gm = FindWithTag("GM");
  StartRoutine(ATCPlayer(5, true));
  StartRoutine(PlayAmbience(2));
}

Routine Events_SS2::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

Routine Events_SS2::ATCPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* fps = gm ? gm->GetComponent<FPSPlayer>() : nullptr) fps->ATCPlayer(val);
}

Routine Events_SS2::PlayAmbience(float sec) {
  co_await Wait(sec);
  // Read only after the wait, so `objects` needs its entry 0 by then; an empty reference or a
  // missing emitter plays nothing.
  ObjectRef ambience = at(objects, 0, "objects");
  if (auto* emitter = ambience ? ambience->GetComponent<AudioSource>() : nullptr) emitter->Play();
}

}  // namespace zarn
