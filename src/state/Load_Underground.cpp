/*
 * Places the player first, then runs the hand-over of control and the return of the touch controls
 * as two independent routines. Both are started by LoadScene after its own wait, so their delays
 * add to it.
 */
#include "state/Load_Underground.h"

#include "audio/Music.h"
#include "hud/UI.h"
#include "platform/render/Display.h"
#include "player/Death_Event_Lab.h"
#include "state/FadeRoutine.h"
#include "state/StartUp.h"

namespace zarn {

ZARN_REGISTER(Load_Underground);

namespace {
constexpr int kArrival = 3;
constexpr int kTouchControls = 9;  // HUD controls 0 to 8
}  // namespace

void Load_Underground::OnStart() {
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
  LightProbes::Tetrahedralize();
  StartRoutine(LoadScene(1.5f));
}

Routine Load_Underground::LoadScene(float sec) {
  co_await Wait(sec);
  if (auto* death = gm ? gm->GetComponent<Death_Event_Lab>() : nullptr) {
    death->TeleportPlayer(kArrival);
    death->SetRespawnPosition(kArrival);
  }
  // Counted from 1.5 s: control at 1.5 + 2 = 3.5 s, touch controls at 1.5 + 2.5 = 4 s.
  StartRoutine(StartPlayer(2));
  StartRoutine(ATCControls(2.5f, true));
}

Routine Load_Underground::ATCControls(float sec, bool val) {
  co_await Wait(sec);
  auto* ui = gm ? gm->GetComponent<UI>() : nullptr;
  if (!ui) co_return;
  for (int i = 0; i < kTouchControls; ++i)
    if (ObjectRef c = at(ui->controls, i, "controls")) c->SetActive(val);
}

Routine Load_Underground::StartPlayer(float sec) {
  co_await Wait(sec);
  startup::GiveControl();
  // Starts at 3.5 s, so the fade begins at 3.5 + 0.5 = 4 s.
  StartRoutine(FadeAfter(0.5f, false, 1));
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->PlayMusic(0.8f, 0, 18);
}

}  // namespace zarn
