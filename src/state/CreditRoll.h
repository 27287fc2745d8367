#pragma once
// The closing credits every chapter ends with: GameManager.objects 9 to 11,
// each shown for 5 s, the next 6 s after one is shown, the restart 8 s after
// the last. Each director rolls them through its own DisplayCredit,
// DisableCredit and RestartGame (scenes and scenarios call those by name);
// what the roll is, and how it steps, is kept here once.
#include <iterator>

#include "platform/core/Routine.h"

namespace zarn {

class GameManager;

struct CreditPanel {
  int gmObject;  // the panel, an entry of GameManager.objects
  float next;    // seconds from showing it to the next panel (or the restart)
};

inline constexpr CreditPanel kCreditRoll[] = {{9, 6}, {10, 6}, {11, 8}};
inline constexpr float kCreditShown = 5;

// Shows panel `val` of the roll; null (nothing shown) past the roll or
// without a game manager.
const CreditPanel* ShowCreditPanel(GameManager* game, int val);
void HideCreditPanel(GameManager* game, int gmObject);
[[nodiscard]] inline bool LastCreditPanel(int val) {
  return val + 1 >= static_cast<int>(std::size(kCreditRoll));
}

// The bodies of a director's three credit routines. Each step is started on
// the director through its own routines, and the game manager (or its scene
// loader) is looked up by the director's own means when the step runs.
template <class Director, class FindGame>
Routine DisplayCreditOn(Director& director, FindGame findGame, float sec, int val) {
  co_await Wait(sec);
  const CreditPanel* panel = ShowCreditPanel(findGame(), val);
  if (!panel) co_return;
  director.StartRoutine(director.DisableCredit(kCreditShown, panel->gmObject));
  if (LastCreditPanel(val))
    director.StartRoutine(director.RestartGame(panel->next));
  else
    director.StartRoutine(director.DisplayCredit(panel->next, val + 1));
}

template <class FindGame>
Routine DisableCreditAfter(FindGame findGame, float sec, int gmObject) {
  co_await Wait(sec);
  HideCreditPanel(findGame(), gmObject);
}

template <class FindLoader>
Routine RestartGameAfter(FindLoader findLoader, float sec) {
  co_await Wait(sec);
  if (auto* loader = findLoader()) loader->RestartGame();
}

}  // namespace zarn
