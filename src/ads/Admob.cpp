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
  StartRoutine(WatchLoad(ad.id()));
}

Routine Admob::WatchLoad(ads::AdId id) {
  // On frames: the network's clock is real time, and a frozen game still loads.
  while (ad && ad.id() == id) {
    const adtiming::LoadWatch w = adtiming::Watch(ad.status(), retryDelay);
    if (w.step == adtiming::LoadStep::Retry) {
      if (Transcript::enabled()) {
        char line[64];
        std::snprintf(line, sizeof line, "ad interstitial retry in %.0f s", w.retryIn);
        Transcript::Line(line);
      }
      StartRoutine(DelayRquestAd(w.retryIn));
    }
    if (w.step != adtiming::LoadStep::Wait) co_return;
    co_await NextFrame{};
  }
}

Routine Admob::DelayShowAd(float sec) {
  co_await Wait(sec);
  StartRoutine(ShowAd());
}

Routine Admob::ShowAd() {
  // Whatever was held when the ad covers the screen must not stay held after it.
  Input::ResetInputAxes();
  // Polled on frames, not game time: a frozen game still gets its ad. A
  // request that cannot be met soon is dropped rather than kept for later,
  // when the moment it belonged to is long gone.
  const double giveUp = Time::unscaledTime() + adtiming::kShowPatience;
  while (!ad.IsLoaded()) {
    if (Time::unscaledTime() + 1e-9 >= giveUp) {
      if (Transcript::enabled()) Transcript::Line("ad interstitial request dropped (no ad loaded)");
      co_return;
    }
    co_await NextFrame{};
  }
  ad.Show();
  StartRoutine(DelayRquestAd(4));
}

}  // namespace zarn
