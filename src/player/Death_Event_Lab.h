#pragma once
// The laboratory and underground death handler: the shared timeline with
// an advert on every second death up to the eighth, the HUD's touch
// controls hidden while dead, and the chasing alien spawned again by the
// section reached.
#include "platform/ui/Joystick.h"
#include "player/Death_Event.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

class Death_Event_Lab : public DeathHandler {
 public:
  Ref<Scene_Events_Lab> sel;  // the laboratory director
  Ref<Joystick> fj;           // the on-screen joystick, re-centred at respawn

  Death_Event_Lab() : DeathHandler({false, false, 55}) {}

  // The respawn point starts at point 0.
  void OnStart() override;

  void Death_Events();
  void CheckDeathCount() override {}
  void CheckEvents() override {}
  // The touch controls 0 to 8.
  void RestoreUI(bool val);
  // Every input axis and the on-screen joystick back to rest.
  void ResetJoystick();

  Routine RestorePlayer(float sec, int i);
  Routine SetPlayerPosition(float sec, int i);
  // An interstitial advert on the 2nd, 4th, 6th and 8th death.
  Routine ShowAD(float sec);
  // The chasing alien again, by the section reached.
  Routine SpawnEnemy(float sec);

  static void describe(Describe<Death_Event_Lab>& d) {
    d.base<DeathHandler>()
        .field("sel", &Death_Event_Lab::sel)
        .field("fj", &Death_Event_Lab::fj)
        .op("Death_Events", &Death_Event_Lab::Death_Events)
        .op("ResetRotation", &Death_Event_Lab::ResetRotation)
        .op("CheckDeathCount", &Death_Event_Lab::CheckDeathCount)
        .op("CheckEvents", &Death_Event_Lab::CheckEvents)
        .op("RestoreUI", &Death_Event_Lab::RestoreUI)
        .op("ResetJoystick", &Death_Event_Lab::ResetJoystick)
        .op("RestorePlayer", &Death_Event_Lab::RestorePlayer)
        .op("SetPlayerPosition", &Death_Event_Lab::SetPlayerPosition)
        .op("ShowAD", &Death_Event_Lab::ShowAD)
        .op("SpawnEnemy", &Death_Event_Lab::SpawnEnemy);
  }

 protected:
  void OnFadeScheduled() override;
  void OnLookUps() override;
  void OnDeathDone() override;
  void OnScaleReset() override;
  void OnRecovered() override;
  void OnRespawned() override;
};

}  // namespace zarn
