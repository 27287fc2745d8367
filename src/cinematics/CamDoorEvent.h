#pragma once
// The laboratory's door-camera view, shown by a door event in place of the
// player: from 5 s on the close button restores the player, the music and
// the on-screen controls, once, and removes the view.
#include "platform/core/Core.h"

namespace zarn {

class CamDoorEvent : public Component {
 public:
  ObjectRef player;  // the player object to reactivate; written by the door event
  // set by the code
  bool atcClose = false;  // the close button works (from 5 s after start)
  bool used = false;      // the view has been closed once
  ObjectRef gm;           // the object tagged "GM", found at start
  ObjectRef sel;          // the object tagged "SME" (Scene_Events_Lab), found 2 s after start

  void OnStart() override;

  // Through Player.CloseCameraDoor from the HUD's close button.
  void Close();
  // HUD controls 0 to 8 on or off, then the view object goes.
  void RestoreUI(bool val);

  Routine ATCCloseButton(float sec);
  Routine GetSceneEvents(float sec);

  static void describe(Describe<CamDoorEvent>& d) {
    d.field("player", &CamDoorEvent::player)
        .field("atcClose", &CamDoorEvent::atcClose)
        .field("used", &CamDoorEvent::used)
        .field("gm", &CamDoorEvent::gm)
        .field("sel", &CamDoorEvent::sel)
        .op("Close", &CamDoorEvent::Close)
        .op("RestoreUI", &CamDoorEvent::RestoreUI)
        .op("ATCCloseButton", &CamDoorEvent::ATCCloseButton)
        .op("GetSceneEvents", &CamDoorEvent::GetSceneEvents);
  }
};

}  // namespace zarn
