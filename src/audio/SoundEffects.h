#pragma once
// The effect player on "GM": effect N is entry N of `sounds`, played as a
// one-shot on emitter 0. The indices are shared by the whole game.
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class SoundEffects : public Component {
 public:
  Emitters au;  // every emitter of the object, taken when first enabled
  std::vector<AssetRef<AudioClip>> sounds;

  void OnEnable() override;

  // Resets the volume to 0.8 every time, so a stop's fade never silences
  // the next effect.
  void PlaySound(int i);
  void StopSound(float sec);
  Routine StopSoundEffect(float sec);

  static void describe(Describe<SoundEffects>& d) {
    d.field("au", &SoundEffects::au)
        .field("sounds", &SoundEffects::sounds)
        .op("PlaySound", &SoundEffects::PlaySound)
        .op("StopSound", &SoundEffects::StopSound)
        .op("StopSoundEffect", &SoundEffects::StopSoundEffect);
  }

 private:
  bool taken_ = false;
};

// Effect `i` of the SoundEffects on "GM"; nothing without one.
void PlaySoundOnGM(int i);
// The same after `sec` seconds, for components that start it as their own
// routine: StartRoutine(SoundAfter(2.7f, 71)).
Routine SoundAfter(float sec, int i);

}  // namespace zarn
