/*
 * Passes the saucer's first drop to zero hit points on to the story director.
 */
#include "saucers/Zarn_Patrol_00.h"

#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol_00);

void Zarn_Patrol_00::CheckHP(int) {
  if (!Withdraws()) return;
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr) director->BossDeadEvent();
}

}  // namespace zarn
