/*
 * After a delay, fades the object's first emitter to silence and stops it.
 */
#include "audio/FadeAudio.h"

namespace zarn {

ZARN_REGISTER(FadeAudio);

void FadeAudio::OnEnable() {
  if (taken_) return;
  taken_ = true;
  au = EmittersOf(gameObject());
}

void FadeAudio::FadeAudioClip(float sec) {
  StartRoutine(StopAudio(sec));
}

Routine FadeAudio::StopAudio(float sec) {
  co_await Wait(sec);
  Ref<AudioSource> a = at(au, 0, "au");
  while (a->volume > 0.01f) {
    // From volume 1 this takes about half a second.
    a->volume -= 2 * Time::deltaTime();
    co_await NextFrame{};
  }
  a->volume = 0;
  a->Stop();
}

}  // namespace zarn
