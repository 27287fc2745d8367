#pragma once
// The on-screen marker over the current objective. It follows the target in
// view, sticks to the left or right edge when the target is behind the
// player, and never leaves the screen.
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
};

}  // namespace zarn
