#pragma once
// An ambient player on a story object: emitter 0 of its object swells to a
// volume and then starts the chosen clip.
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class Ambient_Sound : public Component {
 public:
  Emitters au;  // every emitter of the object, taken when first enabled
  std::vector<AssetRef<AudioClip>> sounds;

  void OnEnable() override;

  void PlaySounds(float val, float sec, int i);
  Routine PlaySound(float val, float sec, int id);
  void StopSound(float sec);
  Routine StopSoundEffect(float sec);

  static void describe(Describe<Ambient_Sound>& d) {
    d.field("au", &Ambient_Sound::au)
        .field("sounds", &Ambient_Sound::sounds)
        .op("PlaySounds", &Ambient_Sound::PlaySounds)
        .op("PlaySound", &Ambient_Sound::PlaySound)
        .op("StopSound", &Ambient_Sound::StopSound)
        .op("StopSoundEffect", &Ambient_Sound::StopSoundEffect);
  }

 private:
  bool taken_ = false;
};

}  // namespace zarn
