#pragma once
// What the game needs from an ad network, by role: ads created for an ad
// unit identifier, loaded with a request, asked whether they have loaded,
// shown, and (rewarded ads) reporting an earned reward. A real network's
// SDK would sit behind this interface; the local stand-in does now.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zarn::ads {

enum class AdKind { Interstitial, Rewarded };

// Where one ad is in its life. An ad is used once: after it has been shown
// it stays "loaded" as far as the network's flag goes, but cannot be shown
// again; the game creates a new one for the next show.
enum class AdStatus { Created, Loading, Loaded, Failed, Showing, Closed };

[[nodiscard]] const char* ToString(AdKind kind);
[[nodiscard]] const char* ToString(AdStatus status);

// The options of one load. The game only ever builds the default request.
struct AdRequest {
  std::vector<std::string> keywords;
  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddKeyword(std::string k) {
    keywords_.push_back(std::move(k));
    return *this;
  }
  [[nodiscard]] AdRequest Build() const { return AdRequest{keywords_}; }

 private:
  std::vector<std::string> keywords_;
};

struct Reward {
  std::string type;
  double amount = 0;
};

using AdId = std::uint32_t;  // 0 = none
using RewardHandler = std::function<void(const Reward&)>;

// Counts the network keeps, for tests and the transcript.
struct AdCounters {
  int created = 0;
  int loadsStarted = 0;
  int loaded = 0;
  int failed = 0;
  int showCalls = 0;  // Show() on a loaded ad, including repeats on the same ad
  int shown = 0;      // ads that really covered the screen
  int closed = 0;
  int rewards = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  [[nodiscard]] virtual AdId Create(AdKind kind, const std::string& adUnitId) = 0;
  virtual void Load(AdId ad, const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded(AdId ad) const = 0;
  virtual void Show(AdId ad) = 0;
  // Rewarded ads: called once when the player has watched the ad.
  virtual void OnUserEarnedReward(AdId ad, RewardHandler handler) = 0;
  [[nodiscard]] virtual AdStatus Status(AdId ad) const = 0;
  // An ad is on screen.
  [[nodiscard]] virtual bool overlayVisible() const = 0;
  // Advances the network to `now`, in seconds of real time.
  virtual void Tick(double now) = 0;
  [[nodiscard]] virtual const AdCounters& counters(AdKind kind) const = 0;
};

}  // namespace zarn::ads
