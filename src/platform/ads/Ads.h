#pragma once
// The game's view of the ad network, shaped like a mobile ad SDK:
//
//   MobileAds::Initialize(appID);
//   InterstitialAd ad(adID);
//   ad.LoadAd(AdRequest::Builder().Build());
//   if (ad.IsLoaded()) ad.Show();
//
// Handles are plain values; without a running engine every call does nothing.
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Reflect.h"

namespace zarn::ads {

namespace MobileAds {
void Initialize(const std::string& appId);
}  // namespace MobileAds

class AdHandle {
 public:
  [[nodiscard]] AdId id() const { return id_; }
  [[nodiscard]] explicit operator bool() const { return id_ != 0; }
  void LoadAd(const AdRequest& request);
  [[nodiscard]] bool IsLoaded() const;
  void Show();
  [[nodiscard]] AdStatus status() const;

 protected:
  AdHandle() = default;
  AdHandle(AdKind kind, const std::string& adUnitId);
  AdId id_ = 0;
};

class InterstitialAd : public AdHandle {
 public:
  InterstitialAd() = default;
  explicit InterstitialAd(const std::string& adUnitId) : AdHandle(AdKind::Interstitial, adUnitId) {}
};

class RewardedAd : public AdHandle {
 public:
  RewardedAd() = default;
  explicit RewardedAd(const std::string& adUnitId) : AdHandle(AdKind::Rewarded, adUnitId) {}
  // Replaces the ad's handler; it runs once, when the video has been watched.
  void OnUserEarnedReward(RewardHandler handler);
};

}  // namespace zarn::ads

namespace zarn {

// Ads are made by code, never by scene files; scenarios and dumps see the status.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_base_of_v<ads::AdHandle, T>>> {
  static void Load(T&, const Json&, LoadContext& c) {
    c.Fail("an ad is created by the game, not set in a scene");
  }
  static Json Save(const T& t, const SaveContext&) {
    return t ? Json(ads::ToString(t.status())) : Json();
  }
  static Value Get(const T& t) { return t ? Value(ads::ToString(t.status())) : Value(); }
  static void Set(T&, const Value&) { throw GameFault("an ad cannot be set from a value"); }
};

template <>
struct FieldTraits<ads::AdRequest> {
  static void Load(ads::AdRequest&, const Json&, LoadContext& c) {
    c.Fail("an ad request is built by the game, not set in a scene");
  }
  static Json Save(const ads::AdRequest& t, const SaveContext&) {
    return Json{{"keywords", t.keywords}};
  }
  static Value Get(const ads::AdRequest& t) { return Save(t, PathSaveContext{}); }
  static void Set(ads::AdRequest&, const Value&) {
    throw GameFault("an ad request cannot be set from a value");
  }
};

}  // namespace zarn
