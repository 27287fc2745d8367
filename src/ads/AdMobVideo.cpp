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
}

void AdMobVideo::HandleUserEarnedReward(const ads::Reward& /*reward*/) {
  if (GameManager* g = gm.get()) g->lifes += 1;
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
  while (!rewardedAd.IsLoaded()) co_await NextFrame{};
  rewardedAd.Show();
}

}  // namespace zarn
