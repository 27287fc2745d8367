/*
 * Plays effects by index on the object's first emitter and fades that emitter out on request; the
 * free functions find the player by tag.
 */
#include "audio/SoundEffects.h"

namespace zarn {

ZARN_REGISTER(SoundEffects);

void SoundEffects::OnEnable() {
  if (taken_) return;
  taken_ = true;
  au = EmittersOf(gameObject());
}

void SoundEffects::PlaySound(int i) {
  AudioSource& a = *at(au, 0, "au");
  a.volume = 0.8f;
  a.PlayOneShot(at(sounds, i, "sounds"), 1.0f);
}

void SoundEffects::StopSound(float sec) {
  StartRoutine(StopSoundEffect(sec));
}

Routine SoundEffects::StopSoundEffect(float sec) {
  co_await Wait(sec);
  StartRoutine(FadeOutAndStop(at(au, 0, "au")));
}

void PlaySoundOnGM(int i) {
  if (auto* fx = FindWithTag<SoundEffects>("GM")) fx->PlaySound(i);
}

// The player is looked up after the wait, so it need not exist earlier.
Routine SoundAfter(float sec, int i) {
  co_await Wait(sec);
  PlaySoundOnGM(i);
}

}  // namespace zarn
