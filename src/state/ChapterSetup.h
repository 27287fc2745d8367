#pragma once
// What choosing a chapter sets up before the chapter's scene is added: the
// rig that plays it and where that rig starts. The chapter's own start-up
// takes over once its scene is in.
#include "platform/core/Core.h"

namespace zarn {

struct ChapterSetup {
  int chapter;      // the value of GameManager.chapter
  int offRig;       // PlayerManager.players entry switched off
  int playerRig;    // entry switched on and made the player; -1: the scene's player stays
  int startPoint;   // the island death handler's point the player starts at; -1: where it is
  int startObject;  // GameManager.objects entry placed at that point too; -1: none

  // The set-up of chapter 0 (island), 1 (house) or 2 (laboratory); null
  // for any other chapter.
  [[nodiscard]] static const ChapterSetup* Of(int chapter);

  // Makes `playerRig` the player of PlayerManager and of the island death
  // handler on `gm`, then moves it and `startObject` to `startPoint`.
  // Missing objects and entries do nothing.
  void PlacePlayer(ObjectRef gm) const;
};

}  // namespace zarn
