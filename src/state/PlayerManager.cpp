/*
 * SetPlayer only changes which listed rig counts as current; it switches no object on or off.
 */
#include "state/PlayerManager.h"

namespace zarn {

ZARN_REGISTER(PlayerManager);

Ref<PlayerManager> PlayerManager::instance;

void PlayerManager::OnCreate() {
  instance = Ref<PlayerManager>(this);
}

void PlayerManager::SetPlayer(int id) {
  player = at(players, id, "players");
}

}  // namespace zarn
