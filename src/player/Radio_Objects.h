#pragma once
// A radio that plays recorded messages when the story's triggers ask.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace zarn {

class Radio_Objects : public Component {
 public:
  Ref<AudioSource> au;                      // the radio's emitter
  std::vector<AssetRef<AudioClip>> sounds;  // the messages; set in the scene

  // Message `i` as a one-shot.
  void PlaySound(int i);

  static void describe(Describe<Radio_Objects>& d) {
    d.field("au", &Radio_Objects::au)
        .field("sounds", &Radio_Objects::sounds)
        .op("PlaySound", &Radio_Objects::PlaySound);
  }
};

}  // namespace zarn
