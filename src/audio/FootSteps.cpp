/*
 * Plays a random one of the first four step clips on a quiet emitter, once per call.
 */
#include "audio/FootSteps.h"

namespace zarn {

ZARN_REGISTER(FootSteps);

void FootSteps::OnEnable() {
  if (!au) au = Ref<AudioSource>(GetComponent<AudioSource>());
}

void FootSteps::PlayFootStepAudio() {
  au->volume = 0.1f;
  const AssetRef<AudioClip> step = at(footsteps, RandomWhole(0, 3), "footsteps");
  au->SetClip(step);
  au->PlayOneShot(step, 1.0f);
}

}  // namespace zarn
