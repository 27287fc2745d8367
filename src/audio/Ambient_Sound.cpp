#include "audio/Ambient_Sound.h"

namespace zarn {

ZARN_REGISTER(Ambient_Sound);

void Ambient_Sound::OnEnable() {
  if (taken_) return;
  taken_ = true;
  au = EmittersOf(gameObject());
}

void Ambient_Sound::PlaySounds(float val, float sec, int i) {
  StartRoutine(PlaySound(val, sec, i));
}

Routine Ambient_Sound::PlaySound(float val, float sec, int id) {
  co_await Wait(sec);
  Ref<AudioSource> a = at(au, 0, "au");
  // The swell is scaled by the target, so it takes about `val` x `val` seconds.
  while (a->volume < val) {
    a->volume += Time::deltaTime() / val;
    co_await NextFrame{};
  }
  a->volume = val;
  a->SetClip(at(sounds, id, "sounds"));
  a->Play();
}

void Ambient_Sound::StopSound(float sec) {
  StartRoutine(StopSoundEffect(sec));
}

Routine Ambient_Sound::StopSoundEffect(float sec) {
  co_await Wait(sec);
  StartRoutine(FadeOutAndStop(at(au, 0, "au")));
}

}  // namespace zarn
