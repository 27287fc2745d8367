#pragma once
// The recording ray of the video camera: while it is on, the ray must rest
// on one symbol for `rc_secs` to record it. Each recorded symbol is counted
// by the laboratory director and moves its story on.
#include "platform/core/Core.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

class RaycastCamera : public Component {
 public:
  float distanceMax = 10;
  int hitLayer = 1;
  float rc_secs = 2;
  float rc_time = 2;
  ObjectRef recui;
  ObjectRef gm;
  Ref<Scene_Events_Lab> sel;  // the laboratory director on "SME"

  void OnStart() override;
  void OnUpdate() override;

  // A recorded symbol: the count goes up and the story steps of that count run.
  void Record(SceneObject& symbol);
  // The story steps of the count just reached (6, 7, 8 and 10 have some).
  void StoryStep(int count);

  static void describe(Describe<RaycastCamera>& d) {
    d.field("distanceMax", &RaycastCamera::distanceMax)
        .field("hitLayer", &RaycastCamera::hitLayer)
        .field("rc_secs", &RaycastCamera::rc_secs)
        .field("rc_time", &RaycastCamera::rc_time)
        .field("recui", &RaycastCamera::recui)
        .field("gm", &RaycastCamera::gm)
        .field("sel", &RaycastCamera::sel);
  }
};

}  // namespace zarn
