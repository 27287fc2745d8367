#pragma once
// The sea: below the surface the player has 15 s of air, with an
// under-water overlay and loop; surfacing refills it, and running out
// starts the death sequence.
#include <vector>

#include "audio/Emitters.h"
#include "platform/core/Core.h"

namespace zarn {

class Ocean : public Component {
 public:
  std::vector<ObjectRef> obj;              // 1 the under-water overlay (set in the scene)
  std::vector<AssetRef<AudioClip>> clips;  // 0 diving in, 1 surfacing (set in the scene)
  // Height of the player's transform (the rig's feet) at which it is under
  // water: a player exactly there neither dives in nor surfaces. The game's
  // first sea lay at 49.5; each scene gives its own (set in the scene).
  float surfaceHeight = 49.5f;
  // set by the code
  Emitters au;           // every emitter of the object: 0 the clips, 1 the under-water loop
  bool under = false;    // the player is under water
  float timeUW = 0;      // seconds of air left
  float underwater = 0;  // full air, seconds
  ObjectRef player;      // the player's transform, from PlayerManager
  ObjectRef gm;          // the object tagged "GM"

  void OnStart() override;
  void OnUpdate() override;

  // The death handler (Death_Event on "GM"), on the next frame.
  Routine Drowning(float sec);

  static void describe(Describe<Ocean>& d) {
    d.field("obj", &Ocean::obj)
        .field("clips", &Ocean::clips)
        .field("surfaceHeight", &Ocean::surfaceHeight)
        .field("au", &Ocean::au)
        .field("under", &Ocean::under)
        .field("timeUW", &Ocean::timeUW)
        .field("underwater", &Ocean::underwater)
        .field("player", &Ocean::player)
        .field("gm", &Ocean::gm)
        .op("Drowning", &Ocean::Drowning);
  }

 private:
  void Surface();
  void DiveIn();
};

}  // namespace zarn
