/*
 * Polls two keys each frame and asks the scene loader on the "GM" object for a scene; without that
 * loader the keys do nothing.
 */
#include "state/CustomLoadScene.h"

#include "platform/input/Input.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(CustomLoadScene);

void CustomLoadScene::OnStart() {
  gm = FindWithTag("GM");
}

void CustomLoadScene::OnUpdate() {
  if (!gm) return;
  auto* loader = gm->GetComponent<SceneManagerGame>();
  if (!loader) return;
  if (Input::GetKeyDown("9")) loader->Load("Orfanato");
  if (Input::GetKeyDown("8")) loader->Load("House");
}

}  // namespace zarn
