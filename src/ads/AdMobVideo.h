#pragma once
// The rewarded video: loaded every time the component is enabled; a
// watched video adds one extra life and loads the next video. As with the
// interstitials (ads/AdTiming.h), a failed load is tried again after a
// growing delay and a request that finds no video soon is dropped.
#include <string>

#include "ads/AdTiming.h"
#include "platform/ads/Ads.h"
#include "platform/core/Core.h"
#include "state/GameManager.h"

namespace zarn {

class AdMobVideo : public Component {
 public:
  std::string adID;  // the rewarded ad unit; from the settings when empty
  ads::RewardedAd rewardedAd;
  Ref<GameManager> gm;     // receives the reward
  ObjectRef rewardNotice;  // shown when a reward is earned; scene content, may be none
  float retryDelay = adtiming::kFirstRetry;

  void OnCreate() override;
  void OnEnable() override;

  void HandleUserEarnedReward(const ads::Reward& reward);
  void ShowAD(float sec);
  Routine DelayShowAd(float sec);
  Routine ShowAd();
  // For a control of the coins window; it has nothing to do.
  void CloseWindowCoins() {}

  static void describe(Describe<AdMobVideo>& d) {
    d.field("adID", &AdMobVideo::adID)
        .field("rewardedAd", &AdMobVideo::rewardedAd)
        .field("gm", &AdMobVideo::gm)
        .field("rewardNotice", &AdMobVideo::rewardNotice)
        .field("retryDelay", &AdMobVideo::retryDelay)
        .op("ShowAD", &AdMobVideo::ShowAD)
        .op("DelayShowAd", &AdMobVideo::DelayShowAd)
        .op("CloseWindowCoins", &AdMobVideo::CloseWindowCoins);
  }

 private:
  void LoadRewarded();
  Routine WatchLoad(ads::AdId id);
  Routine RetryLoad(float sec);
};

}  // namespace zarn
