#include "cinematics/Cinematic_Stalker.h"

#include "platform/animation/Animator.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Cinematic_Stalker);

namespace {
// Shots at 1, 6, 10 and 14 s; black at 24 s, the director at 26 s. The
// song that was playing goes on under the landing.
const CutSceneShots::ShotList kShots{{5, 4, 4}, 10, 12, false};
}  // namespace

const CutSceneShots::ShotList& Cinematic_Stalker::shots() const {
  return kShots;
}

void Cinematic_Stalker::SetCameras(int id) {
  if (id == 0 && stalker)
    if (auto* a = stalker->GetComponent<Animator>()) a->SetBool("stalker_landing", true);
  RunShot(id);
}

Routine Cinematic_Stalker::EndCinematic(float sec) {
  co_await Wait(sec);
  // The removal is on its timer before the director runs, so that a fault
  // in the hand-back cannot leave the cut scene on screen.
  StartRoutine(DestroyCinematic(2));
  if (Scene_Events* director = FindDirector()) director->EndCinematic01();
}

Routine Cinematic_Stalker::DestroyCinematic(int seg) {
  co_await Wait(static_cast<float>(seg));
  // Only its own object: the pause menu stays as the director left it.
  Destroy(objectRef());
}

}  // namespace zarn
