#include "story/SMWoods.h"

#include <iterator>

#include "state/GameManager.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(SMWoods);

namespace {

// The woods' credits keep the island's timing: GameManager.objects 9 to 11,
// each shown for 5 s, the next 6 s after one is shown, the restart 8 s after
// the last.
struct CreditPanel {
  int gmObject;
  float next;
};
constexpr CreditPanel kCredits[] = {{9, 6}, {10, 6}, {11, 8}};
constexpr float kCreditsStart = 10;
constexpr float kCreditShown = 5;

}  // namespace

void SMWoods::OnCreate() {
  gm = FindWithTag("GM");
}

void SMWoods::ShowCredits() {
  StartRoutine(DisplayCredit(kCreditsStart, 0));
}

Routine SMWoods::DisplayCredit(float sec, int val) {
  co_await Wait(sec);
  constexpr int count = static_cast<int>(std::size(kCredits));
  if (val < 0 || val >= count) co_return;
  const CreditPanel& panel = kCredits[val];
  GameManager* game = FindGameManager(gm);
  if (!game) co_return;
  at(game->objects, panel.gmObject, "GameManager.objects")->SetActive(true);
  StartRoutine(DisableCredit(kCreditShown, panel.gmObject));
  if (val + 1 < count)
    StartRoutine(DisplayCredit(panel.next, val + 1));
  else
    StartRoutine(RestartGame(panel.next));
}

Routine SMWoods::DisableCredit(float sec, int val) {
  co_await Wait(sec);
  if (GameManager* game = FindGameManager(gm))
    at(game->objects, val, "GameManager.objects")->SetActive(false);
}

Routine SMWoods::RestartGame(float sec) {
  co_await Wait(sec);
  if (auto* loader = gm ? gm->GetComponent<SceneManagerGame>() : nullptr) loader->RestartGame();
}

}  // namespace zarn
