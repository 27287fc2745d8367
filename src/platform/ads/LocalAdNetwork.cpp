/*
 * Plays the part of an ad network on a clock. Loading and showing set a due time, and Tick
 * finishes the ads whose time has come: a loading ad becomes loaded or failed, a showing one
 * closes and may pay a reward. Time moves only through Tick, so due times count from the last
 * tick. Closed ads are erased at the end of the tick, and later calls with their ids find nothing.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <cctype>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Transcript.h"

namespace zarn::ads {

const char* ToString(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

const char* ToString(AdStatus status) {
  switch (status) {
    case AdStatus::Created:
      return "Created";
    case AdStatus::Loading:
      return "Loading";
    case AdStatus::Loaded:
      return "Loaded";
    case AdStatus::Failed:
      return "Failed";
    case AdStatus::Showing:
      return "Showing";
    case AdStatus::Closed:
      return "Closed";
  }
  return "?";
}

namespace {

bool IsNetworkId(const std::string& id, char separator) {
  static const std::string prefix = "ca-app-pub-";
  // The length is 11 + 16 + 1 + 10 = 38 and the separator sits at index 27. Testing the length
  // first keeps the loop to that fixed layout.
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    const bool sep = i == prefix.size() + 16;
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (sep ? id[i] != separator : !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

void Say(AdKind kind, const std::string& what) {
  if (Transcript::enabled()) Transcript::Line(std::string("ad ") + ToString(kind) + " " + what);
}

}  // namespace

bool IsAppId(const std::string& id) {
  return IsNetworkId(id, '~');
}
bool IsAdUnitId(const std::string& id) {
  return IsNetworkId(id, '/');
}

// A malformed identifier is logged but kept, and loading does not depend on it.
void LocalAdNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  if (!appId.empty() && !IsAppId(appId))
    log::Warn("ads: \"" + appId + "\" is not an application identifier");
}

AdId LocalAdNetwork::Create(AdKind kind, const std::string& adUnitId) {
  const AdId id = next_++;
  Ad& ad = ads_[id];
  ad.kind = kind;
  ad.unit = adUnitId;
  ++count(kind).created;
  return id;
}

void LocalAdNetwork::Load(AdId id, const AdRequest& /*request*/) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  Ad& ad = it->second;
  // Loading again from any other status is allowed and restarts the delay. A showing ad is left
  // alone because its due time is when it closes.
  if (ad.status == AdStatus::Showing || ad.status == AdStatus::Closed) return;
  ++count(ad.kind).loadsStarted;
  ad.status = AdStatus::Loading;
  ad.due = config_.network ? now_ + config_.loadDelay : kNever;
  Say(ad.kind, "loading " + ad.unit + (config_.network ? "" : " (no network)"));
}

void LocalAdNetwork::SetNetworkAvailable(bool on) {
  config_.network = on;
  // Loading ads wait the whole delay again once the network is on. Ads on screen keep their
  // closing time, as they no longer need a connection.
  for (auto& [id, ad] : ads_)
    if (ad.status == AdStatus::Loading) ad.due = on ? now_ + config_.loadDelay : kNever;
}

bool LocalAdNetwork::IsLoaded(AdId id) const {
  auto it = ads_.find(id);
  if (it == ads_.end()) return false;
  const AdStatus s = it->second.status;
  // Showing and closed ads still count as loaded, so a repeated Show passes this test: two calls
  // during one showing give showCalls 2 and shown 1.
  return s == AdStatus::Loaded || s == AdStatus::Showing || s == AdStatus::Closed;
}

void LocalAdNetwork::Show(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end() || !IsLoaded(id)) return;
  Ad& ad = it->second;
  ++count(ad.kind).showCalls;
  if (ad.status != AdStatus::Loaded) return;  // used once; a second show finds it spent
  ad.status = AdStatus::Showing;
  ad.due = now_ + (ad.kind == AdKind::Interstitial ? config_.interstitialSeconds
                                                   : config_.rewardedSeconds);
  ++count(ad.kind).shown;
  Say(ad.kind, "shown " + ad.unit);
}

void LocalAdNetwork::OnUserEarnedReward(AdId id, RewardHandler handler) {
  auto it = ads_.find(id);
  if (it != ads_.end()) it->second.onReward = std::move(handler);
}

AdStatus LocalAdNetwork::Status(AdId id) const {
  auto it = ads_.find(id);
  // An erased ad and an id that was never created give the same answer.
  return it == ads_.end() ? AdStatus::Closed : it->second.status;
}

bool LocalAdNetwork::overlayVisible() const {
  for (const auto& [id, ad] : ads_)
    if (ad.status == AdStatus::Showing) return true;
  return false;
}

void LocalAdNetwork::Tick(double now) {
  now_ = now;
  // A reward handler may create and load new ads: collect first, act after.
  std::vector<AdId> due;
  // The small margin absorbs rounding: an ad shown at 10 for 5 seconds is due at 15 and closes on
  // a tick at 14.9999995. An ad that a handler loads with no delay waits for the next tick, since
  // the list is already made.
  for (const auto& [id, ad] : ads_)
    if (ad.due <= now_ + 1e-6) due.push_back(id);
  for (AdId id : due) {
    auto it = ads_.find(id);
    if (it != ads_.end()) Finish(id, it->second);
  }
  // Spent ads are of no further use to anyone.
  std::erase_if(ads_, [](const auto& kv) { return kv.second.status == AdStatus::Closed; });
}

void LocalAdNetwork::Finish(AdId id, Ad& ad) {
  // Cleared first so that a loaded ad, which has nothing to wait for, is not collected again on
  // later ticks.
  ad.due = kNever;
  if (ad.status == AdStatus::Loading) {
    // Both conditions are judged when the load ends, so a malformed or empty ad unit shows up here
    // as a failed load and not in Create.
    const bool ok = !config_.failLoads && IsAdUnitId(ad.unit);
    ad.status = ok ? AdStatus::Loaded : AdStatus::Failed;
    ++(ok ? count(ad.kind).loaded : count(ad.kind).failed);
    Say(ad.kind, ok ? "loaded" : "failed to load " + ad.unit);
    return;
  }
  if (ad.status != AdStatus::Showing) return;
  const AdKind kind = ad.kind;
  // The copy keeps the running handler alive even if it sets a new one on the same ad.
  RewardHandler onReward = ad.onReward;
  // Closed before the handler runs, so a handler that asks sees this ad as over.
  ad.status = AdStatus::Closed;
  ++count(kind).closed;
  if (kind == AdKind::Rewarded) {
    ++count(kind).rewards;
    Say(kind, "reward " + config_.rewardType);
    if (onReward) {
      // Catching the exception here lets the remaining due ads finish and the closed ones be
      // erased.
      try {
        onReward(Reward{config_.rewardType, config_.rewardAmount});
      } catch (const std::exception& e) {
        log::Error(std::string("ads: reward handler failed: ") + e.what());
      }
    }
  }
  Say(kind, "closed");
  (void)id;
}

}  // namespace zarn::ads
