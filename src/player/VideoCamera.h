#pragma once
// The video camera of the laboratory chapter: its record button starts and
// stops the symbol-recording ray.
#include "platform/core/Core.h"
#include "player/RaycastCamera.h"

namespace zarn {

class VideoCamera : public Component {
 public:
  ObjectRef rc_cam;  // the recording-ray object
  ObjectRef rec_ui;  // the recording indicator
  Ref<RaycastCamera> rc;
  ObjectRef gm;

  void OnStart() override;
  void Record();
  void PlaySound(int i);

  static void describe(Describe<VideoCamera>& d) {
    d.field("rc_cam", &VideoCamera::rc_cam)
        .field("rec_ui", &VideoCamera::rec_ui)
        .field("rc", &VideoCamera::rc)
        .field("gm", &VideoCamera::gm)
        .op("Record", &VideoCamera::Record)
        .op("PlaySound", &VideoCamera::PlaySound);
  }
};

}  // namespace zarn
