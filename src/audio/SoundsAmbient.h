#pragma once
// Swaps its emitter's clip on request (radios, machines).
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class SoundsAmbient : public Component {
 public:
  Ref<AudioSource> au;  // the emitter; the object's own when the scene leaves it empty
  std::vector<AssetRef<AudioClip>> sounds;

  void OnEnable() override;
  // Replaces whatever played.
  void PlaySound(int i);

  static void describe(Describe<SoundsAmbient>& d) {
    d.field("au", &SoundsAmbient::au)
        .field("sounds", &SoundsAmbient::sounds)
        .op("PlaySound", &SoundsAmbient::PlaySound);
  }
};

}  // namespace zarn
