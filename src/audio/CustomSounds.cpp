#include "audio/CustomSounds.h"

namespace zarn {

ZARN_REGISTER(CustomSounds);

void CustomSounds::OnEnable() {
  if (started_) return;
  started_ = true;
  if (!au) au = Ref<AudioSource>(GetComponent<AudioSource>());
  StartRoutine(PlaySoundsAudio(20));
}

Routine CustomSounds::PlaySoundsAudio(float sec) {
  co_await Wait(sec);
  au->PlayOneShot(at(sounds, RandomWhole(0, 3), "sounds"), 1.0f);
  StartRoutine(PlaySoundsAudio(RandomWhole(5, 11)));
}

}  // namespace zarn
