#pragma once
// The stand-in for an ad network: no traffic leaves the machine. Loads end
// after a configurable delay (or fail, or never end when there is no
// network), an interstitial covers the screen for a few seconds and closes,
// a rewarded ad reports its reward when it has been watched. Time is real
// (unscaled) time, as a network's would be: a frozen game still loads ads.
#include <limits>
#include <map>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace zarn::ads {

struct LocalAdConfig {
  bool network = true;               // false: no load ever ends (no network)
  bool failLoads = false;            // loads end without an ad
  double loadDelay = 1.0;            // seconds a load takes
  double interstitialSeconds = 5.0;  // seconds an interstitial covers the screen
  double rewardedSeconds = 10.0;     // seconds a rewarded video plays
  std::string rewardType = "life";
  double rewardAmount = 1;
};

// "ca-app-pub-" + 16 digits + '~' (application) or '/' (ad unit) + 10 digits.
[[nodiscard]] bool IsAppId(const std::string& id);
[[nodiscard]] bool IsAdUnitId(const std::string& id);

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdConfig config = {}) : config_(std::move(config)) {}

  [[nodiscard]] LocalAdConfig& config() { return config_; }
  // Switching the network back on lets loads that were waiting for it end
  // after the usual delay; switching it off leaves running loads hanging.
  void SetNetworkAvailable(bool on);

  void Initialize(const std::string& appId) override;
  [[nodiscard]] AdId Create(AdKind kind, const std::string& adUnitId) override;
  void Load(AdId ad, const AdRequest& request) override;
  [[nodiscard]] bool IsLoaded(AdId ad) const override;
  void Show(AdId ad) override;
  void OnUserEarnedReward(AdId ad, RewardHandler handler) override;
  [[nodiscard]] AdStatus Status(AdId ad) const override;
  [[nodiscard]] bool overlayVisible() const override;
  void Tick(double now) override;
  [[nodiscard]] const AdCounters& counters(AdKind kind) const override {
    return counters_[static_cast<int>(kind)];
  }
  [[nodiscard]] const std::string& appId() const { return appId_; }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  struct Ad {
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    AdStatus status = AdStatus::Created;
    double due = kNever;  // when the load or the show ends
    RewardHandler onReward;
  };
  [[nodiscard]] AdCounters& count(AdKind kind) { return counters_[static_cast<int>(kind)]; }
  void Finish(AdId id, Ad& ad);

  LocalAdConfig config_;
  std::string appId_;
  std::map<AdId, Ad> ads_;
  AdId next_ = 1;
  double now_ = 0;
  AdCounters counters_[2];
};

}  // namespace zarn::ads
