#pragma once
// The on-screen marker over the current objective. It follows the target in
// view, sticks to the left or right edge when the target is behind the
// player, and never leaves the screen. Switched on, it shows only over the
// player's own view with the HUD up: a cut scene's shots, a view the story
// holds with the HUD or the player's controls put away, or the player's
// rig switched off hide it until the player's view and HUD are back.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UIImage.h"

namespace zarn {

class MissionWaypoint : public Component {
 public:
  Ref<UIImage> img;  // the marker image on the HUD
  ObjectRef target;  // the current target position
  Vec3 offset{0, 0, 0};
  ObjectRef player;                  // for the behind-test
  std::vector<ObjectRef> positions;  // the objective positions, by index
  ObjectRef gm;
  bool atc = false;  // the marker is on

  void OnUpdate() override;
  // After the frame's camera switches and HUD changes: shown or hidden.
  void OnLateUpdate() override;
  void OnDisable() override;

  void SetTarget(float sec, int i);
  Routine SetCurrentTarget(float sec, int i);
  void ATCWaypoint(bool val);

  static void describe(Describe<MissionWaypoint>& d) {
    d.field("img", &MissionWaypoint::img)
        .field("target", &MissionWaypoint::target)
        .field("offset", &MissionWaypoint::offset)
        .field("player", &MissionWaypoint::player)
        .field("positions", &MissionWaypoint::positions)
        .field("gm", &MissionWaypoint::gm)
        .field("atc", &MissionWaypoint::atc)
        .op("SetTarget", &MissionWaypoint::SetTarget)
        .op("SetCurrentTarget", &MissionWaypoint::SetCurrentTarget)
        .op("ATCWaypoint", &MissionWaypoint::ATCWaypoint);
  }

 private:
  void Place();
  // The player's view is on screen and the HUD shows.
  [[nodiscard]] bool Shown() const;
};

}  // namespace zarn
