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
  // A song that is not in the list must not touch what is playing: checked
  // before the wait, so the ramp never lifts the current song for nothing.
  (void)at(songs, id, "songs");
  co_await Wait(sec);
  // The ramp lifts whatever the emitter holds: silence after a stop, or a
  // song still playing below full volume, which is then replaced. A fade
  // down that begins while it climbs ends it: the later request wins.
  ++rises_;
  const int falls = falls_;
  while (MusicEmitter().volume < 1) {
    MusicEmitter().volume += Time::deltaTime();
    co_await NextFrame{};
    if (falls_ != falls) co_return;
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
  // A song ramp that begins during the fade ends it, and the fade ends a
  // ramp already climbing: a ramp and a fade never hold the volume between them.
  ++falls_;
  const int rises = rises_;
  while (MusicEmitter().volume > 0.01f) {
    MusicEmitter().volume -= Time::deltaTime();
    co_await NextFrame{};
    if (rises_ != rises) co_return;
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
  ++falls_;
  const int rises = rises_;
  while (MusicEmitter().volume > 0.01f) {
    MusicEmitter().volume -= Time::deltaTime();
    co_await NextFrame{};
    if (rises_ != rises) co_return;
  }
  MusicEmitter().volume = val2;
}

void Music::Loop(bool val, int i) {
  at(au, i, "au")->loop = val;
}

}  // namespace zarn
