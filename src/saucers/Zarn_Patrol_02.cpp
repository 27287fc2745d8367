/*
 * Starts the saucer's withdrawal at zero hit points, then tells the story director if one is
 * found.
 */
#include "saucers/Zarn_Patrol_02.h"

#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol_02);

void Zarn_Patrol_02::CheckHP(int) {
  if (!Withdraws()) return;
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr) director->ZarnBosses();
}

}  // namespace zarn
