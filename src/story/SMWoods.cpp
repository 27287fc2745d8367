/*
 * Starts the shared credit roll and supplies its steps, passing lambdas that look up the game
 * manager or scene loader through `gm`.
 */
#include "story/SMWoods.h"

#include <iterator>

#include "state/CreditRoll.h"
#include "state/GameManager.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(SMWoods);

namespace {

constexpr float kCreditsStart = 10;

}  // namespace

void SMWoods::OnCreate() {
  // The lookups in the credit steps read `gm`, so it has to be found before ShowCredits runs.
  gm = FindWithTag("GM");
}

void SMWoods::ShowCredits() {
  StartRoutine(DisplayCredit(kCreditsStart, 0));
}

Routine SMWoods::DisplayCredit(float sec, int val) {
  return DisplayCreditOn(
      *this, [this] { return FindGameManager(gm); }, sec, val);
}

Routine SMWoods::DisableCredit(float sec, int val) {
  return DisableCreditAfter([this] { return FindGameManager(gm); }, sec, val);
}

Routine SMWoods::RestartGame(float sec) {
  // An empty `gm` yields a null loader here instead of a dereference.
  return RestartGameAfter([this] { return gm ? gm->GetComponent<SceneManagerGame>() : nullptr; },
                          sec);
}

}  // namespace zarn
