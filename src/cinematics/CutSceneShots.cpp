#include "cinematics/CutSceneShots.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

void CutSceneShots::ShowSubtitles(int, float, float) {
  NotBuilt(*this, "ShowSubtitles");
}

Routine CutSceneShots::StartCinematic(int) {
  NotBuilt(*this, "StartCinematic");
  co_return;
}
Routine CutSceneShots::DelaySwitch(int, int) {
  NotBuilt(*this, "DelaySwitch");
  co_return;
}
Routine CutSceneShots::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

}  // namespace zarn
