#pragma once
// The rewarded video: loaded every time the component is enabled; a
// watched video adds one extra life and loads the next video.
#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Core.h"
#include "state/GameManager.h"

namespace zarn {

class AdMobVideo : public Component {
 public:
  std::string adID;  // the rewarded ad unit; from the settings when empty
  ads::RewardedAd rewardedAd;
  Ref<GameManager> gm;  // receives the reward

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
        .op("ShowAD", &AdMobVideo::ShowAD)
        .op("DelayShowAd", &AdMobVideo::DelayShowAd)
        .op("CloseWindowCoins", &AdMobVideo::CloseWindowCoins);
  }

 private:
  void LoadRewarded();
};

}  // namespace zarn
