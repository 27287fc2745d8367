/*
 * Opens the island in two timed stages: StartScene runs 2 s after OnStart, and the fade and the
 * control hand-over it starts count from there. The screen therefore clears from 4 s to 5 s, and
 * control comes at 6 s.
 */
#include "state/Load_Scene_Island.h"

#include "platform/render/Display.h"
#include "player/Death_Event.h"
#include "player/Player.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "state/StartUp.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Load_Scene_Island);

void Load_Scene_Island::OnStart() {
  player = FindWithTag("Player");
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
  LightProbes::Tetrahedralize();
  StartRoutine(StartScene(2));
}

Routine Load_Scene_Island::StartScene(float sec) {
  co_await Wait(sec);
  startup::ActivateCameraRig(1);
  StartRoutine(FadeAfter(2, false, 1));
  StartRoutine(StartPlayer(4));
  auto* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  if (game)
    if (ObjectRef o = at(game->objects, 1, "objects")) o->SetActive(true);
  if (auto* p = player ? player->GetComponent<Player>() : nullptr) p->PlayNoiseSound();
  if (auto* death = gm ? gm->GetComponent<Death_Event>() : nullptr) death->SaveSceneManager();
  // Destroying these objects does not shorten the list, so other indexes into it keep their
  // meaning.
  if (game) {
    Destroy(at(game->objects, 4, "objects"));
    Destroy(at(game->objects, 12, "objects"));
  }
  auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr;
  // The fade and StartPlayer are already under way, so a scene without a director still clears and
  // gives control.
  if (!director) co_return;
  startup::PlayDirectorObject(director->objects, 15);
  startup::PlayDirectorObject(director->objects, 16);
  if (game && game->skipp) director->SkipPrologue();
}

Routine Load_Scene_Island::StartPlayer(float sec) {
  co_await Wait(sec);
  startup::GiveControl();
}

}  // namespace zarn
