/*
 * StartAbduction begins the inherited lift without delay; the arrival then fades the screen, stops
 * the music and starts the credits. The routines for credits and restart pass their work to shared
 * functions, giving them a way to find the manager they need.
 */
#include "saucers/AbductionEnd.h"

#include <iterator>

#include "ads/Admob.h"
#include "audio/Music.h"
#include "state/CreditRoll.h"
#include "state/Fade.h"
#include "state/GameManager.h"
#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(AbductionEnd);

namespace {

constexpr float kFirstPanel = 3;
constexpr float kInterstitial = 2;

}  // namespace

void AbductionEnd::StartAbduction() {
  StartRoutine(AbductPlayer(0));
}

void AbductionEnd::OnTriggerEnter(Collider& other) {
  if (!Arrives(other)) return;
  // The namespace is needed because plain Fade would name the inherited routine here.
  if (auto* fade = OnGM<zarn::Fade>()) fade->CustomeFade(true, 0);
  if (auto* music = OnGM<Music>()) music->StopMusic(0);
  ShowCredits();
}

void AbductionEnd::ShowCredits() {
  StartRoutine(DisplayCredit(kFirstPanel, 0));
  if (auto* ads = OnGM<Admob>()) ads->ShowAD(kInterstitial);
}

Routine AbductionEnd::DisplayCredit(float sec, int val) {
  // The lambda captures this, so the component must outlive any call to it.
  return DisplayCreditOn(
      *this, [this] { return OnGM<GameManager>(); }, sec, val);
}

Routine AbductionEnd::DisableCredit(float sec, int val) {
  return DisableCreditAfter([this] { return OnGM<GameManager>(); }, sec, val);
}

Routine AbductionEnd::RestartGame(float sec) {
  return RestartGameAfter([this] { return OnGM<SceneManagerGame>(); }, sec);
}

}  // namespace zarn
