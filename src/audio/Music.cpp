#include "audio/Music.h"

namespace zarn {

ZARN_REGISTER(Music);

void Music::OnEnable() {
  if (taken_) return;
  taken_ = true;
  au = EmittersOf(gameObject());
}

AudioSource& Music::MusicEmitter() {
  return *at(au, 1, "au");
}

void Music::PlayMusic(float val, float sec, int i) {
  StartRoutine(PlaySong(val, sec, i));
}

Routine Music::PlaySong(float val, float sec, int id) {
  co_await Wait(sec);
  // The ramp lifts whatever the emitter holds: silence after a stop, or a
  // song still playing below full volume, which is then replaced.
  while (MusicEmitter().volume < 1) {
    MusicEmitter().volume += Time::deltaTime();
    co_await NextFrame{};
  }
  AudioSource& a = MusicEmitter();
  a.volume = val;
  a.SetClip(at(songs, id, "songs"));
  a.Play();
}

void Music::StopMusic(float sec) {
  StartRoutine(StopSong(sec));
}

Routine Music::StopSong(float sec) {
  co_await Wait(sec);
  while (MusicEmitter().volume > 0.01f) {
    MusicEmitter().volume -= Time::deltaTime();
    co_await NextFrame{};
  }
  AudioSource& a = MusicEmitter();
  a.volume = 0;
  a.Stop();
  a.SetClip(AssetRef<AudioClip>());
}

// `val1` was never used by the game.
void Music::LessVolumeMusic(float /*val1*/, float val2) {
  StartRoutine(LessVolumeSong(val2));
}

Routine Music::LessVolumeSong(float val2) {
  co_await NextFrame{};
  while (MusicEmitter().volume > 0.01f) {
    MusicEmitter().volume -= Time::deltaTime();
    co_await NextFrame{};
  }
  MusicEmitter().volume = val2;
}

void Music::Loop(bool val, int i) {
  at(au, i, "au")->loop = val;
}

}  // namespace zarn
