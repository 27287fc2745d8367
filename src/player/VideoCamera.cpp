/*
 * One press flips the indicator and the ray object, each from its own current state.
 */
#include "player/VideoCamera.h"

#include "audio/SoundEffects.h"
#include "player/RaycastCamera.h"

namespace zarn {

ZARN_REGISTER(VideoCamera);

void VideoCamera::OnStart() {
  gm = FindWithTag("GM");
}

void VideoCamera::Record() {
  // Refilled on each press, so a recording stopped halfway does not resume.
  if (rc) rc->rc_time = rc->rc_secs;
  if (rec_ui) rec_ui->SetActive(!rec_ui->activeSelf());
  if (rc_cam) rc_cam->SetActive(!rc_cam->activeSelf());
  PlaySound(51);
}

void VideoCamera::PlaySound(int i) {
  ObjectRef g = FindWithTag("GM");
  if (auto* fx = g ? g->GetComponent<SoundEffects>() : nullptr) fx->PlaySound(i);
}

}  // namespace zarn
