/*
 * Ends the camera-door view: marks it closed in the laboratory's events, brings back the player,
 * music and HUD controls, then destroys its own object. Two waits begun at start gate this: `sel`
 * is found after 2 s and closing is allowed after 5 s. Until both are done, Close does nothing.
 */
#include "cinematics/CamDoorEvent.h"

#include "audio/Music.h"
#include "hud/UI.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

ZARN_REGISTER(CamDoorEvent);

namespace {
// The laboratory's flag of the camera-door sequence having ended.
constexpr int kDoorCameraClosed = 4;
// The HUD's touch controls the view hides: entries 0 to 8.
constexpr int kControls = 9;
}  // namespace

void CamDoorEvent::OnStart() {
  StartRoutine(ATCCloseButton(5));
  StartRoutine(GetSceneEvents(2));
  gm = FindWithTag("GM");
}

void CamDoorEvent::Close() {
  auto* lab = sel ? sel->GetComponent<Scene_Events_Lab>() : nullptr;
  if (!atcClose || used || !lab) return;
  // With the flag already set, nothing is restored and this object stays.
  if (at(lab->events, kDoorCameraClosed, "events")) return;
  used = true;
  lab->events[kDoorCameraClosed] = true;
  if (player) player->SetActive(true);
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->PlayMusic(0.8f, 0, 15);
  auto* ui = gm ? gm->GetComponent<UI>() : nullptr;
  if (ui && ui->closeButton) ui->closeButton->SetActive(false);
  RestoreUI(true);
}

void CamDoorEvent::RestoreUI(bool val) {
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr)
    for (int i = 0; i < kControls; ++i)
      if (ObjectRef c = at(ui->controls, i, "controls")) c->SetActive(val);
  // Runs for either `val`, and even without a HUD.
  Destroy(objectRef());
}

Routine CamDoorEvent::ATCCloseButton(float sec) {
  co_await Wait(sec);
  atcClose = true;
}

Routine CamDoorEvent::GetSceneEvents(float sec) {
  co_await Wait(sec);
  sel = FindWithTag("SME");
}

}  // namespace zarn
