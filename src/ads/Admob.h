#pragma once
// The interstitial ads, on "GM". One ad is kept loaded in advance; a show
// request waits its delay, then polls every frame until the ad has loaded,
// shows it and loads the next one 4 s later. Requests never block the game:
// one that finds no ad within a few seconds is dropped (ads/AdTiming.h),
// and a failed load is tried again after a growing delay.
#include <string>

#include "ads/AdTiming.h"
#include "platform/ads/Ads.h"
#include "platform/core/Core.h"

namespace zarn {

class Admob : public Component {
 public:
  std::string appID;  // the ad network's application identifier; from the settings when empty
  std::string adID;   // the interstitial ad unit; from the settings when empty
  ads::InterstitialAd ad;
  ads::AdRequest request;
  int showRequests = 0;                      // ShowAD calls so far, for the transcript and tests
  float retryDelay = adtiming::kFirstRetry;  // before the next retry of a failed load

  void OnCreate() override;
  void OnStart() override;

  void ShowAD(float sec);
  Routine DelayRquestAd(float sec);
  void RequestAD();
  Routine DelayShowAd(float sec);
  Routine ShowAd();
  // Follows the load of the ad `id` until it ends; a failure schedules the retry.
  Routine WatchLoad(ads::AdId id);

  static void describe(Describe<Admob>& d) {
    d.field("appID", &Admob::appID)
        .field("adID", &Admob::adID)
        .field("ad", &Admob::ad)
        .field("request", &Admob::request)
        .field("showRequests", &Admob::showRequests)
        .field("retryDelay", &Admob::retryDelay)
        .op("ShowAD", &Admob::ShowAD)
        .op("DelayRquestAd", &Admob::DelayRquestAd)
        .op("RequestAD", &Admob::RequestAD)
        .op("DelayShowAd", &Admob::DelayShowAd);
  }
};

// The Admob on "GM"; null without one.
[[nodiscard]] Admob* FindAdmob();

}  // namespace zarn
