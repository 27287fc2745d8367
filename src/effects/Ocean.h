#pragma once
// The sea: below the surface (height 49.5) the player has 15 s of air, with
// an under-water overlay and loop; surfacing refills it, and running out
// starts the death sequence.
#include <vector>

#include "audio/Emitters.h"
#include "platform/core/Core.h"

namespace zarn {

class Ocean : public Component {
 public:
  std::vector<ObjectRef> obj;              // 1 the under-water overlay (set in the scene)
  std::vector<AssetRef<AudioClip>> clips;  // 0 diving in, 1 surfacing (set in the scene)
  // set by the code
  Emitters au;           // every emitter of the object: 0 the clips, 1 the under-water loop
  bool under = false;    // the player is under water
  float timeUW = 0;      // seconds of air left
  float underwater = 0;  // full air, seconds
  ObjectRef player;      // the player's transform, from PlayerManager
  ObjectRef gm;          // the object tagged "GM"

  // The death handler (Death_Event on "GM"), on the next frame.
  Routine Drowning(float sec);

  static void describe(Describe<Ocean>& d) {
    d.field("obj", &Ocean::obj)
        .field("clips", &Ocean::clips)
        .field("au", &Ocean::au)
        .field("under", &Ocean::under)
        .field("timeUW", &Ocean::timeUW)
        .field("underwater", &Ocean::underwater)
        .field("player", &Ocean::player)
        .field("gm", &Ocean::gm)
        .op("Drowning", &Ocean::Drowning);
  }
};

}  // namespace zarn
