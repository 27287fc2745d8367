#pragma once
// Fades emitter 0 of its object out twice as fast as the music, then stops
// it; the clip stays.
#include "audio/Emitters.h"

namespace zarn {

class FadeAudio : public Component {
 public:
  Emitters au;  // every emitter of the object, taken when first enabled

  void OnEnable() override;
  void FadeAudioClip(float sec);
  Routine StopAudio(float sec);

  static void describe(Describe<FadeAudio>& d) {
    d.field("au", &FadeAudio::au)
        .op("FadeAudioClip", &FadeAudio::FadeAudioClip)
        .op("StopAudio", &FadeAudio::StopAudio);
  }

 private:
  bool taken_ = false;
};

}  // namespace zarn
