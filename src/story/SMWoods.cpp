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
  gm = FindWithTag("GM");
}

void SMWoods::ShowCredits() {
  StartRoutine(DisplayCredit(kCreditsStart, 0));
}

Routine SMWoods::DisplayCredit(float sec, int val) {
  co_await Wait(sec);
  const CreditPanel* panel = ShowCreditPanel(FindGameManager(gm), val);
  if (!panel) co_return;
  StartRoutine(DisableCredit(kCreditShown, panel->gmObject));
  if (LastCreditPanel(val))
    StartRoutine(RestartGame(panel->next));
  else
    StartRoutine(DisplayCredit(panel->next, val + 1));
}

Routine SMWoods::DisableCredit(float sec, int val) {
  co_await Wait(sec);
  HideCreditPanel(FindGameManager(gm), val);
}

Routine SMWoods::RestartGame(float sec) {
  co_await Wait(sec);
  if (auto* loader = gm ? gm->GetComponent<SceneManagerGame>() : nullptr) loader->RestartGame();
}

}  // namespace zarn
