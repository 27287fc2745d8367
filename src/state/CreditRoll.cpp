/*
 * Switches credit panels on and off by their index in GameManager.objects.
 */
#include "state/CreditRoll.h"

#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "state/GameManager.h"

namespace zarn {

const CreditPanel* ShowCreditPanel(GameManager* game, int val) {
  // The null returned here also ends the roll: DisplayCreditOn then starts neither a hide, a next
  // panel nor a restart.
  if (val < 0 || val >= static_cast<int>(std::size(kCreditRoll)) || !game) return nullptr;
  const CreditPanel& panel = kCreditRoll[val];
  at(game->objects, panel.gmObject, "GameManager.objects")->SetActive(true);
  return &panel;
}

void HideCreditPanel(GameManager* game, int gmObject) {
  if (game) at(game->objects, gmObject, "GameManager.objects")->SetActive(false);
}

}  // namespace zarn
