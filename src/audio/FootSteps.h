#pragma once
// Footsteps, called by the walk animation's key frames.
#include <vector>

#include "audio/Emitters.h"

namespace zarn {

class FootSteps : public Component {
 public:
  Ref<AudioSource> au;
  std::vector<AssetRef<AudioClip>> footsteps;  // at least four clips

  void OnEnable() override;
  void PlayFootStepAudio();

  static void describe(Describe<FootSteps>& d) {
    d.field("au", &FootSteps::au)
        .field("footsteps", &FootSteps::footsteps)
        .op("PlayFootStepAudio", &FootSteps::PlayFootStepAudio);
  }
};

}  // namespace zarn
