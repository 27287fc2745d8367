/*
 * Keeps one rewarded video loaded ahead of need. Each load starts a watcher that looks at the ad
 * every frame and, on failure, schedules another load. A show request waits out its delay, then
 * polls the same `rewardedAd`, and an earned reward adds a life and starts the next load.
 */
#include "ads/AdMobVideo.h"

#include "platform/ads/AdService.h"

namespace zarn {

ZARN_REGISTER(AdMobVideo);

void AdMobVideo::OnCreate() {
  if (auto* s = ads::AdService::tryGet(); s && adID.empty()) adID = s->settings().rewarded;
}

void AdMobVideo::OnEnable() {
  LoadRewarded();
}

void AdMobVideo::LoadRewarded() {
  rewardedAd = ads::RewardedAd(adID);
  rewardedAd.LoadAd(ads::AdRequest::Builder().Build());
  // The network calls back later; by then this component may be gone.
  Ref<AdMobVideo> self(this);
  rewardedAd.OnUserEarnedReward([self](const ads::Reward& reward) {
    if (AdMobVideo* v = self.get()) v->HandleUserEarnedReward(reward);
  });
  StartRoutine(WatchLoad(rewardedAd.id()));
}

// A newer load replaces `rewardedAd`, so the id stops matching and the older watcher ends without
// a retry.
Routine AdMobVideo::WatchLoad(ads::AdId id) {
  while (rewardedAd && rewardedAd.id() == id) {
    // Watch also advances `retryDelay`: from 2, failures in a row wait 2, 4, 8, 16, 32, then 60 s.
    const adtiming::LoadWatch w = adtiming::Watch(rewardedAd.status(), retryDelay);
    if (w.step == adtiming::LoadStep::Retry) StartRoutine(RetryLoad(w.retryIn));
    if (w.step != adtiming::LoadStep::Wait) co_return;
    co_await NextFrame{};
  }
}

Routine AdMobVideo::RetryLoad(float sec) {
  co_await Wait(sec);
  LoadRewarded();
}

void AdMobVideo::HandleUserEarnedReward(const ads::Reward& /*reward*/) {
  if (GameManager* g = gm.get()) g->lifes += 1;
  if (rewardNotice) rewardNotice->SetActive(true);
  LoadRewarded();
}

void AdMobVideo::ShowAD(float sec) {
  StartRoutine(DelayShowAd(sec));
}

Routine AdMobVideo::DelayShowAd(float sec) {
  co_await Wait(sec);
  StartRoutine(ShowAd());
}

Routine AdMobVideo::ShowAd() {
  // Counted in real time, so the request still expires while game time is frozen.
  const double giveUp = Time::unscaledTime() + adtiming::kShowPatience;
  while (!rewardedAd.IsLoaded()) {
    if (Time::unscaledTime() + 1e-9 >= giveUp) {
      if (Transcript::enabled()) Transcript::Line("ad rewarded request dropped (no video loaded)");
      co_return;
    }
    co_await NextFrame{};
  }
  rewardedAd.Show();
}

}  // namespace zarn
