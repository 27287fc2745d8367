#pragma once
// The guard's sight sensor (a child of its Alien_Vigilant): its reach grows
// with the difficulty, a sighting plays the spotting sounds at most once
// every 15 s, and 3 s after the player leaves the view the guard goes back
// to its patrol.
#include "enemies/SightSensor.h"

namespace zarn {

class RaycastRadio : public SightSensor {
 public:
  // set by the code
  bool spotSoundDelay = false;  // the spotting sound is in its cooldown

  void OnCreate() override;

  // Called by its FieldView when the player enters (true) or leaves (false).
  void SetOnTrigger(bool val);
  void FollowPlayer() override;

  Routine SetDifficulty(float sec);
  Routine BackToPatrol(float sec);
  Routine DelaySound(float sec, int i);
  Routine DelaySoundSpot(float sec);

  static void describe(Describe<RaycastRadio>& d) {
    d.base<SightSensor>()
        .field("spotSoundDelay", &RaycastRadio::spotSoundDelay)
        .op("SetOnTrigger", &RaycastRadio::SetOnTrigger)
        .op("SetDifficulty", &RaycastRadio::SetDifficulty)
        .op("BackToPatrol", &RaycastRadio::BackToPatrol)
        .op("DelaySound", &RaycastRadio::DelaySound)
        .op("DelaySoundSpot", &RaycastRadio::DelaySoundSpot);
  }
};

}  // namespace zarn
