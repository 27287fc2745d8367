#pragma once
// Random ambience: a first sound 20 s after it is enabled, then one every
// 5 to 11 s for as long as the component exists.
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class CustomSounds : public Component {
 public:
  Ref<AudioSource> au;
  std::vector<AssetRef<AudioClip>> sounds;  // at least four clips

  void OnEnable() override;
  Routine PlaySoundsAudio(float sec);

  static void describe(Describe<CustomSounds>& d) {
    d.field("au", &CustomSounds::au)
        .field("sounds", &CustomSounds::sounds)
        .op("PlaySoundsAudio", &CustomSounds::PlaySoundsAudio);
  }

 private:
  bool started_ = false;
};

}  // namespace zarn
