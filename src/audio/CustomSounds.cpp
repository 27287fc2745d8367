#include "audio/CustomSounds.h"

namespace zarn {

ZARN_REGISTER(CustomSounds);

void CustomSounds::OnEnable() {
  if (started_) return;
  started_ = true;
  if (!au) au = Ref<AudioSource>(GetComponent<AudioSource>());
  StartRoutine(PlaySoundsAudio(20));
}

// One routine for the whole chain: after the first, each sound comes 5 to
// 11 s after the one before.
Routine CustomSounds::PlaySoundsAudio(float sec) {
  for (float wait = sec;; wait = static_cast<float>(RandomWhole(5, 11))) {
    co_await Wait(wait);
    au->PlayOneShot(at(sounds, RandomWhole(0, 3), "sounds"), 1.0f);
  }
}

}  // namespace zarn
