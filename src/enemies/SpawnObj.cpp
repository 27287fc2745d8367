/*
 * Creates copies of templates after a delay. The public calls choose the template index and the
 * place, then start one of two routines that wait, look up the template and instantiate it.
 * Indices are looked up after the wait, so a bad one shows only then. Overlapping calls run side
 * by side, and go holds whichever copy was made last.
 */
#include "enemies/SpawnObj.h"

namespace zarn {

ZARN_REGISTER(SpawnObj);

namespace {
constexpr int kStalkerPoint = 1;
constexpr float kSaucerHeight = 90;
constexpr float kSaucerX = 150;
}  // namespace

void SpawnObj::Spawn(int i, int d, float sec) {
  StartRoutine(InvokeTemplate(i, d, sec));
}

void SpawnObj::Stalker(int i, float sec) {
  StartRoutine(InvokeTemplate(i, kStalkerPoint, sec));
}

// The player's height goes into z: that is where the saucers have always come from.
void SpawnObj::SpawnZarn(int i, float sec) {
  player = FindWithTag("Player");
  if (!player) return;
  StartRoutine(InvokeZarn(i, {kSaucerX, kSaucerHeight, player->position().y}, sec));
}

// With the player at (10, 2, 40) the saucer appears at (10, 90, 40), even if the player moves
// during the wait.
void SpawnObj::SpawnZarnOnPlayer(int i, float sec) {
  player = FindWithTag("Player");
  if (!player) return;
  const Vec3 at = player->position();
  StartRoutine(InvokeZarn(i, {at.x, kSaucerHeight, at.z}, sec));
}

Routine SpawnObj::InvokeTemplate(int template_id, int pos, float sec) {
  co_await Wait(sec);
  const ObjectRef tpl = at(templates, template_id, "templates");
  const ObjectRef point = at(positions, pos, "positions");
  if (!tpl || !point) co_return;
  go = Instantiate(tpl, point->position(), point->rotation());
}

// The place was fixed at the call, but the rotation is the player's after the wait; with no player
// left it is the identity.
Routine SpawnObj::InvokeZarn(int template_id, Vec3 temp, float sec) {
  co_await Wait(sec);
  const ObjectRef tpl = at(templates, template_id, "templates");
  if (!tpl) co_return;
  go = Instantiate(tpl, temp, player ? player->rotation() : Quat(1, 0, 0, 0));
}

}  // namespace zarn
