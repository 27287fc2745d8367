#pragma once
// The engine's ad service: owns the ad network (the local stand-in unless a
// real one is plugged in), advances it every frame on real time and holds
// the deployment's ad settings from the settings service (content/settings.json):
//
//   {"ads": {"appID": "ca-app-pub-0000000000000000~0000000000",
//            "interstitial": "ca-app-pub-0000000000000000/0000000000",
//            "rewarded": "ca-app-pub-0000000000000000/0000000000",
//            "local": {"network": true, "failLoads": false, "loadDelay": 1.0,
//                      "interstitialSeconds": 5, "rewardedSeconds": 10}}}
//
// `zarn run --no-ads-network` turns the local network off for the whole run.
//
// While an ad covers the screen the game is suspended, as a phone suspends
// an app under an ad: game time stands still and no input reaches the game
// or its menus; both come back as they were when the ad closes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSource.h"

namespace zarn::ads {

struct AdSettings {
  std::string appID;
  std::string interstitial;  // ad unit of the interstitial ads
  std::string rewarded;      // ad unit of the rewarded ads
  LocalAdConfig local;
};

// Reads the "ads" section of the settings; a missing file or section gives
// the defaults (no identifiers). Throws ContentError naming the file and
// field for a malformed value or identifier.
[[nodiscard]] AdSettings ReadAdSettings(const Settings& settings);
[[nodiscard]] AdSettings ReadAdSettings(const std::filesystem::path& file);

class AdService : public EngineService {
 public:
  explicit AdService(AdSettings settings);

  // Null when no engine is running.
  [[nodiscard]] static AdService* tryGet();
  // For the whole process, over what the settings file says: the command
  // line's --no-ads-network sets false. Empty keeps the file's value.
  static void SetNetworkOverride(std::optional<bool> network);

  [[nodiscard]] const AdSettings& settings() const { return settings_; }
  [[nodiscard]] AdSettings& settings() { return settings_; }
  [[nodiscard]] AdNetwork& network() { return *network_; }
  // The local stand-in, or null when another network is plugged in.
  [[nodiscard]] LocalAdNetwork* local() { return local_; }
  void SetNetwork(std::unique_ptr<AdNetwork> network);

  void OnFrameStart() override;
  // Suspends or resumes the game when an ad has appeared or gone; the
  // network's Show and every frame call it.
  void SyncOverlay();
  [[nodiscard]] bool suspended() const { return suspended_; }

 private:
  // Stands in for the input while an ad is up: the devices are still read,
  // so nothing piles up, but the game sees nothing held and no finger down.
  // Services go with their engine, so the input service never polls it
  // after this one has gone.
  class InputGate : public InputSource {
   public:
    void Poll(DeviceState& state) override;
    InputSource* inner = nullptr;
    bool fresh = false;     // the first poll under the ad: take over the devices' state
    bool handOver = false;  // the ad has gone: give the devices' state back, and the source

   private:
    DeviceState innerState_;  // what the devices report, kept from the game
  };
  void Suspend();
  void Resume();

  AdSettings settings_;
  std::unique_ptr<AdNetwork> network_;
  LocalAdNetwork* local_ = nullptr;
  bool suspended_ = false;
  float savedTimeScale_ = 1;
  InputGate gate_;
};

}  // namespace zarn::ads
