/*
 * Looks up a chapter's row in a constant table, then hands its rig to the player manager and the
 * death handler before moving anything. The moves come last and depend on the start point being
 * present.
 */
#include "state/ChapterSetup.h"

#include <vector>

#include "player/Death_Event.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"

namespace zarn {

namespace {

constexpr ChapterSetup kChapters[] = {
    // chapter, offRig, playerRig, startPoint, startObject
    {0, 1, -1, -1, -1},
    {1, 0, 1, 11, 13},  // the girl starts at respawn point 11, and object 13 with her
    {2, 0, 2, -1, -1},
};

// An index of -1 or past the end gives an empty reference, so an unused table column needs no
// check of its own.
ObjectRef EntryOf(const std::vector<ObjectRef>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                     : ObjectRef{};
}

}  // namespace

const ChapterSetup* ChapterSetup::Of(int chapter) {
  for (const ChapterSetup& c : kChapters)
    if (c.chapter == chapter) return &c;
  return nullptr;
}

void ChapterSetup::PlacePlayer(ObjectRef gm) const {
  if (playerRig < 0) return;
  PlayerManager* pm = PlayerManager::instance.get();
  const ObjectRef rig = pm ? EntryOf(pm->players, playerRig) : ObjectRef{};
  auto* death = gm ? gm->GetComponent<Death_Event>() : nullptr;
  // The handler gets the rig before TeleportPlayer below, which is passed only a point index.
  if (death) death->player = rig;
  if (pm) pm->player = rig;
  if (!death || startPoint < 0) return;
  const ObjectRef point = EntryOf(death->positions, startPoint);
  // A missing point leaves both the rig and the start object where they are.
  if (!point) return;
  death->TeleportPlayer(startPoint);
  const auto* game = gm->GetComponent<GameManager>();
  if (ObjectRef piece = game ? EntryOf(game->objects, startObject) : ObjectRef{}) {
    piece->SetPosition(point->position());
    piece->SetRotation(point->rotation());
  }
}

}  // namespace zarn
