#include "story/SEM2.h"

#include "effects/SetMaterial.h"
#include "enemies/SpawnObj.h"
#include "player/FPSPlayer.h"
#include "state/FadeRoutine.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(SEM2);

void HouseDirector::FirstEvent() {
  at(objects, 0, "objects")->SetActive(true);
  at(events, 0, "events") = true;
}

void HouseDirector::SetLampsCeiling(int i) {
  for (ObjectRef lamp : lampCeiling)
    if (auto* material = lamp ? lamp->GetComponent<SetMaterial>() : nullptr) material->SetLamps(i);
}

void HouseDirector::SetRespawnPosition(int i) {
  respawnPos = at(positionsRes, i, "positionsRes");
}

void HouseDirector::SetPlayerPosition() {
  if (!player || !respawnPos) return;
  player->SetPosition(respawnPos->position());
  player->SetRotation(respawnPos->rotation());
}

// The two park aliens come from the spawner on the director's own object.
void HouseDirector::SpawnAliensPark() {
  auto* spawner = GetComponent<SpawnObj>();
  if (!spawner) return;
  spawner->Spawn(0, 1, 1);
  spawner->Spawn(0, 2, 1);
}

// The woods lie beyond the yard's gate: they come in where the girl stands,
// and the house (with its upper wing) goes, so that the woods' director is
// the only "SME" left. The woods' own start hands control back.
constexpr float kWoodsFade = 1;

void HouseDirector::GoToWoods() {
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(false);
  StartRoutine(FadeAfter(0, true, kWoodsFade));
  StartRoutine(ChangeToWoods(kWoodsFade + 0.2f));
}

Routine HouseDirector::ChangeToWoods(float sec) {
  co_await Wait(sec);
  auto* loader = FindWithTag<SceneManagerGame>("GM");
  if (!loader) co_return;
  loader->Load("Woods");
  loader->DownloadScene("Top_Right");
  loader->DownloadScene("SofiaHouse");
}

}  // namespace zarn
