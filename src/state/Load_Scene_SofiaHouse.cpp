/*
 * Brings the house chapter up in timed steps that share the player, gm and sm fields. OnStart
 * finds the two director objects and starts StartScene, which finds the player, hands it on and
 * then starts the fade and StartPlayer side by side. A missing director component skips only its
 * own step.
 */
#include "state/Load_Scene_SofiaHouse.h"

#include "platform/render/Display.h"
#include "player/Death_Event_SH.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Player.h"
#include "player/PlayerSofia.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "state/StartUp.h"
#include "story/SEM2.h"

namespace zarn {

ZARN_REGISTER(Load_Scene_SofiaHouse);

void Load_Scene_SofiaHouse::OnStart() {
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
  LightProbes::Tetrahedralize();
  StartRoutine(StartScene(2));
}

Routine Load_Scene_SofiaHouse::StartScene(float sec) {
  co_await Wait(sec);
  // The lookup has to precede the hand-overs below, since they all read this field.
  player = FindWithTag("Player");
  if (auto* house = sm ? sm->GetComponent<SEM2>() : nullptr) house->player = player;
  startup::ActivateCameraRig(0);
  if (auto* fpc = player ? player->GetComponent<FirstPersonController>() : nullptr)
    fpc->SetEnabled(true);
  // Both delays count from here, 2 s in: the fade starts at 2 + 2 = 4 s, control comes at 2 + 4 =
  // 6 s.
  StartRoutine(FadeAfter(2, false, 1));
  StartRoutine(StartPlayer(4));
  auto* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  if (game) {
    if (ObjectRef o = at(game->objects, 13, "objects")) o->SetActive(true);
    if (ObjectRef o = at(game->objects, 1, "objects")) o->SetActive(true);
  }
  if (auto* fps = gm ? gm->GetComponent<FPSPlayer>() : nullptr) fps->player = player;
  if (auto* death = gm ? gm->GetComponent<Death_Event_SH>() : nullptr) death->SetPlayer(player);
  if (player) {
    if (auto* p = player->GetComponent<Player>()) p->PlayNoiseSound();
    if (auto* p = player->GetComponent<PlayerSofia>()) p->PlayNoiseSound();
  }
  if (game) Destroy(at(game->objects, 12, "objects"));
}

Routine Load_Scene_SofiaHouse::StartPlayer(float sec) {
  co_await Wait(sec);
  startup::GiveControl();
}

}  // namespace zarn
