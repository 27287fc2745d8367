#pragma once
// The house's death handler: the island's timeline without the weapons and
// without the island's story fix-ups.
#include "player/Death_Event.h"
#include "story/Scene_Events.h"

namespace zarn {

class Death_Event_SH : public DeathHandler {
 public:
  Ref<Scene_Events> se;  // the island director

  Death_Event_SH() : DeathHandler({false, true, 23}) {}

  void Death_Events();
  void SaveSceneManager();
  void CheckDeathCount() override {}
  void CheckEvents() override {}

  Routine RestorePlayer(float sec, int i);
  Routine SetPlayerPosition(float sec, int i);

  static void describe(Describe<Death_Event_SH>& d) {
    d.base<DeathHandler>()
        .field("se", &Death_Event_SH::se)
        .op("Death_Events", &Death_Event_SH::Death_Events)
        .op("ResetRotation", &Death_Event_SH::ResetRotation)
        .op("SaveSceneManager", &Death_Event_SH::SaveSceneManager)
        .op("CheckDeathCount", &Death_Event_SH::CheckDeathCount)
        .op("CheckEvents", &Death_Event_SH::CheckEvents)
        .op("RestorePlayer", &Death_Event_SH::RestorePlayer)
        .op("SetPlayerPosition", &Death_Event_SH::SetPlayerPosition);
  }
};

}  // namespace zarn
