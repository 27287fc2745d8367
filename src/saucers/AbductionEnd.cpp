#include "saucers/AbductionEnd.h"

#include <iterator>

#include "ads/Admob.h"
#include "audio/Music.h"
#include "state/Fade.h"
#include "state/GameManager.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(AbductionEnd);

namespace {

// The credit panels, GameManager.objects 9 to 11: each shown for 5 s, the
// next 6 s after one is shown, the restart 8 s after the last.
struct CreditPanel {
  int gmObject;
  float next;
};
constexpr CreditPanel kCredits[] = {{9, 6}, {10, 6}, {11, 8}};
constexpr float kFirstPanel = 3;
constexpr float kShown = 5;
constexpr float kInterstitial = 2;

}  // namespace

void AbductionEnd::StartAbduction() {
  StartRoutine(AbductPlayer(0));
}

void AbductionEnd::OnTriggerEnter(Collider& other) {
  if (!Arrives(other)) return;
  if (auto* fade = OnGM<zarn::Fade>()) fade->CustomeFade(true, 0);
  if (auto* music = OnGM<Music>()) music->StopMusic(0);
  ShowCredits();
}

void AbductionEnd::ShowCredits() {
  StartRoutine(DisplayCredit(kFirstPanel, 0));
  if (auto* ads = OnGM<Admob>()) ads->ShowAD(kInterstitial);
}

Routine AbductionEnd::DisplayCredit(float sec, int val) {
  co_await Wait(sec);
  if (val < 0 || val >= static_cast<int>(std::size(kCredits))) co_return;
  const CreditPanel& panel = kCredits[val];
  auto* game = OnGM<GameManager>();
  if (!game) co_return;
  at(game->objects, panel.gmObject, "GameManager.objects")->SetActive(true);
  StartRoutine(DisableCredit(kShown, panel.gmObject));
  if (val + 1 < static_cast<int>(std::size(kCredits)))
    StartRoutine(DisplayCredit(panel.next, val + 1));
  else
    StartRoutine(RestartGame(panel.next));
}

Routine AbductionEnd::DisableCredit(float sec, int val) {
  co_await Wait(sec);
  if (auto* game = OnGM<GameManager>())
    at(game->objects, val, "GameManager.objects")->SetActive(false);
}

Routine AbductionEnd::RestartGame(float sec) {
  co_await Wait(sec);
  if (auto* loader = OnGM<SceneManagerGame>()) loader->RestartGame();
}

}  // namespace zarn
