#include "ads/Admob.h"

#include <cstdio>

#include "platform/ads/AdService.h"
#include "platform/input/Input.h"

namespace zarn {

ZARN_REGISTER(Admob);

Admob* FindAdmob() {
  return FindWithTag<Admob>("GM");
}

void Admob::OnCreate() {
  if (auto* s = ads::AdService::tryGet()) {
    if (appID.empty()) appID = s->settings().appID;
    if (adID.empty()) adID = s->settings().interstitial;
  }
  ads::MobileAds::Initialize(appID);
}

void Admob::OnStart() {
  StartRoutine(DelayRquestAd(3));
}

void Admob::ShowAD(float sec) {
  ++showRequests;
  if (Transcript::enabled()) {
    char line[96];
    std::snprintf(line, sizeof line, "ad interstitial requested (after %.1f s, request %d)", sec,
                  showRequests);
    Transcript::Line(line);
  }
  StartRoutine(DelayShowAd(sec));
}

Routine Admob::DelayRquestAd(float sec) {
  co_await Wait(sec);
  RequestAD();
}

void Admob::RequestAD() {
  ad = ads::InterstitialAd(adID);
  request = ads::AdRequest::Builder().Build();
  ad.LoadAd(request);
}

Routine Admob::DelayShowAd(float sec) {
  co_await Wait(sec);
  StartRoutine(ShowAd());
}

Routine Admob::ShowAd() {
  // Whatever was held when the ad covers the screen must not stay held after it.
  Input::ResetInputAxes();
  // Polled on frames, not game time: a frozen game still gets its ad.
  while (!ad.IsLoaded()) co_await NextFrame{};
  ad.Show();
  StartRoutine(DelayRquestAd(4));
}

}  // namespace zarn
