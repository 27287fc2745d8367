/*
 * On a press of "p", removes the laboratory's house barrier if its scene events are found, then
 * loads "House" even if they were not.
 */
#include "menus/ShortCuts.h"

#include "platform/input/Input.h"
#include "state/SceneManagerGame.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

ZARN_REGISTER(ShortCuts);

void ShortCuts::OnStart() {
  gm = FindWithTag("GM");
}

void ShortCuts::OnUpdate() {
  if (!Input::GetKeyDown("p")) return;
  if (auto* lab = FindWithTag<Scene_Events_Lab>("SME")) lab->RemoveHouseBarrier();
  if (gm)
    if (auto* loader = gm->GetComponent<SceneManagerGame>()) loader->Load("House");
}

}  // namespace zarn
