#pragma once
// The music player on "GM". Emitter 1 of the object plays the songs. There
// is no queue: every PlaySong and StopSong acts on the emitter when its own
// wait ends, so the last one to finish decides what is heard. A ramp up and
// a fade down never run against each other: the one that begins later ends
// the other.
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class Music : public Component {
 public:
  Emitters au;  // every emitter of the object, taken when first enabled
  std::vector<AssetRef<AudioClip>> songs;

  void OnEnable() override;

  void PlayMusic(float val, float sec, int i);
  Routine PlaySong(float val, float sec, int id);
  void StopMusic(float sec);
  Routine StopSong(float sec);
  void LessVolumeMusic(float val1, float val2);
  Routine LessVolumeSong(float val2);
  void Loop(bool val, int i);

  static void describe(Describe<Music>& d) {
    d.field("au", &Music::au)
        .field("songs", &Music::songs)
        .op("PlayMusic", &Music::PlayMusic)
        .op("PlaySong", &Music::PlaySong)
        .op("StopMusic", &Music::StopMusic)
        .op("StopSong", &Music::StopSong)
        .op("LessVolumeMusic", &Music::LessVolumeMusic)
        .op("LessVolumeSong", &Music::LessVolumeSong)
        .op("Loop", &Music::Loop);
  }

 private:
  [[nodiscard]] AudioSource& MusicEmitter();
  bool taken_ = false;
  // Counts of ramps up and fades down begun; each routine remembers the
  // other kind's count when it begins and ends when that count moves.
  int rises_ = 0;
  int falls_ = 0;
};

}  // namespace zarn
