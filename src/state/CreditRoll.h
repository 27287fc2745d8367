#pragma once
// The closing credits every chapter ends with: GameManager.objects 9 to 11,
// each shown for 5 s, the next 6 s after one is shown, the restart 8 s after
// the last. Each director rolls them through its own DisplayCredit,
// DisableCredit and RestartGame (scenes and scenarios call those by name);
// what the roll is, is kept here once.
#include <iterator>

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

}  // namespace zarn
