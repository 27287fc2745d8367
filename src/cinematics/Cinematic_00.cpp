#include "cinematics/Cinematic_00.h"

#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Cinematic_00);

namespace {
// Shots at 1, 6, 11, 17 and 30 s; black at 43 s, the director at 45 s.
const CutSceneShots::ShotList kShots{{5, 5, 6, 13}, 13, 15};
constexpr int kLastShot = 4;
}  // namespace

const CutSceneShots::ShotList& Cinematic_00::shots() const {
  return kShots;
}

void Cinematic_00::SetCameras(int id) {
  RunShot(id);
  // Shown 3 s after the player is back: the line answers what was seen.
  if (id == kLastShot) ShowSubtitles(1, 18, 3);
}

Routine Cinematic_00::EndCinematic(float sec) {
  co_await Wait(sec);
  // The removal is on its timer before the director runs, so that a fault
  // in the hand-back cannot leave the cut scene on screen.
  StartRoutine(DestroyCinematic(2));
  if (Scene_Events* director = FindDirector()) director->EndCinematic00();
}

Routine Cinematic_00::DestroyCinematic(int seg) {
  co_await Wait(static_cast<float>(seg));
  AllowPauseMenu();
  Destroy(Root());
}

}  // namespace zarn
