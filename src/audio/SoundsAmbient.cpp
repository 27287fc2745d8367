/*
 * Switches one emitter to the clip chosen by index and starts it from there.
 */
#include "audio/SoundsAmbient.h"

namespace zarn {

ZARN_REGISTER(SoundsAmbient);

void SoundsAmbient::OnEnable() {
  if (!au) au = Ref<AudioSource>(GetComponent<AudioSource>());
}

void SoundsAmbient::PlaySound(int i) {
  const AssetRef<AudioClip> clip = at(sounds, i, "sounds");
  au->SetClip(clip);
  au->Play();
}

}  // namespace zarn
