/*
 * Reads the ad settings, builds the local network from them and suspends the game while an ad
 * covers the screen. At the start of a frame the service ticks the network on real time, then
 * compares the overlay with its own suspended flag and acts only on a change. Suspending saves and
 * zeroes the time scale and puts the input gate in front of the current source. Resuming restores
 * the time at once, while the gate gives the input back at its next poll.
 */
#include "platform/ads/AdService.h"

#include <limits>
#include <optional>

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Settings.h"
#include "platform/core/Transcript.h"
#include "platform/core/Value.h"
#include "platform/input/InputService.h"

namespace zarn::ads {

namespace {

// A static inside the function is built on first use, so it does not depend on the order in which
// files initialize their globals.
std::optional<bool>& NetworkOverride() {
  static std::optional<bool> value;
  return value;
}

[[noreturn]] void Bad(const std::filesystem::path& file, const std::string& field,
                      const std::string& what) {
  throw ContentError(file.string() + ": ads." + field + ": " + what);
}

// A missing field keeps the default in out, and an empty string skips the form check because it
// stands for no ads.
void ReadId(const Json& ads, const std::filesystem::path& file, const char* field,
            bool (*check)(const std::string&), const char* form, std::string& out) {
  if (!ads.contains(field)) return;
  const Json& j = ads[field];
  if (!j.is_string()) Bad(file, field, "expected a string");
  out = j.get<std::string>();
  if (!out.empty() && !check(out))
    Bad(file, field, "\"" + out + "\" is not " + form + "; leave it empty for no ads");
}

// The type of out picks the check: bool, string, or a number of 0 or more for the remaining
// fields. A missing field leaves the default standing.
template <class T>
void ReadLocal(const Json& local, const std::filesystem::path& file, const char* field, T& out) {
  if (!local.contains(field)) return;
  const Json& j = local[field];
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Bad(file, std::string("local.") + field, "expected true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Bad(file, std::string("local.") + field, "expected a string");
    out = j.get<std::string>();
  } else {
    const std::optional<double> seconds = NumberIn(j, 0, std::numeric_limits<double>::max());
    if (!seconds)
      Bad(file, std::string("local.") + field, "expected a number of seconds, 0 or more");
    out = *seconds;
  }
}

[[maybe_unused]] const bool registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<AdService>(ReadAdSettings(Settings::Of(e)))); });

}  // namespace

AdSettings ReadAdSettings(const std::filesystem::path& file) {
  return ReadAdSettings(*Settings::Read(file));
}

AdSettings ReadAdSettings(const Settings& settings) {
  AdSettings s;
  const std::filesystem::path& file = settings.file();
  const Json& ads = settings.section("ads");
  if (ads.is_null()) return s;
  if (!ads.is_object()) throw ContentError(file.string() + ": ads: expected an object");
  ReadId(ads, file, "appID", IsAppId,
         "an application identifier (ca-app-pub-<16 digits>~<10 digits>)", s.appID);
  const char* unitForm = "an ad unit identifier (ca-app-pub-<16 digits>/<10 digits>)";
  ReadId(ads, file, "interstitial", IsAdUnitId, unitForm, s.interstitial);
  ReadId(ads, file, "rewarded", IsAdUnitId, unitForm, s.rewarded);
  if (ads.contains("local")) {
    const Json& local = ads["local"];
    if (!local.is_object()) Bad(file, "local", "expected an object");
    ReadLocal(local, file, "network", s.local.network);
    ReadLocal(local, file, "failLoads", s.local.failLoads);
    ReadLocal(local, file, "loadDelay", s.local.loadDelay);
    ReadLocal(local, file, "interstitialSeconds", s.local.interstitialSeconds);
    ReadLocal(local, file, "rewardedSeconds", s.local.rewardedSeconds);
    ReadLocal(local, file, "rewardType", s.local.rewardType);
    ReadLocal(local, file, "rewardAmount", s.local.rewardAmount);
  }
  return s;
}

AdService::AdService(AdSettings settings) : settings_(std::move(settings)) {
  // The override has to be applied before the local network is built, since the network takes its
  // configuration in the constructor.
  if (NetworkOverride()) settings_.local.network = *NetworkOverride();
  auto local = std::make_unique<LocalAdNetwork>(settings_.local);
  local_ = local.get();
  network_ = std::move(local);
}

AdService* AdService::tryGet() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<AdService>() : nullptr;
}

// The constructor reads this value once, so a service that already exists keeps the setting it
// started with.
void AdService::SetNetworkOverride(std::optional<bool> network) {
  NetworkOverride() = network;
}

// The network must not be null, because the frame hook calls through it unchecked. The cast comes
// before the move, which empties the parameter.
void AdService::SetNetwork(std::unique_ptr<AdNetwork> network) {
  local_ = dynamic_cast<LocalAdNetwork*>(network.get());
  network_ = std::move(network);
}

void AdService::OnFrameStart() {
  // Suspend sets the time scale to 0, so an ad timed on scaled time would not reach its end.
  // Ticking before the sync lets the game resume in the same frame the ad closes.
  if (Engine* e = Engine::tryCurrent()) network_->Tick(e->time().unscaledTime);
  SyncOverlay();
}

void AdService::SyncOverlay() {
  const bool showing = network_->overlayVisible();
  // Without this test a second Suspend under the same ad would save the zeroed time scale, and
  // Resume would leave the game frozen.
  if (showing == suspended_) return;
  if (showing)
    Suspend();
  else
    Resume();
}

void AdService::Suspend() {
  suspended_ = true;
  savedTimeScale_ = Time::timeScale();
  Time::SetTimeScale(0);
  if (InputService* in = InputService::tryGet()) {
    // When a new ad opens before the gate has stepped aside, the source is still the gate. Taking
    // it as its own inner source would make Poll call itself without end, and a fresh copy would
    // replace the kept device state with the blanked one.
    if (in->source() != &gate_) gate_.inner = in->source();
    gate_.fresh = in->source() != &gate_;
    gate_.handOver = false;
    in->SetSource(&gate_);
  }
  if (Transcript::enabled()) Transcript::Line("ad overlay: game suspended");
}

void AdService::Resume() {
  suspended_ = false;
  Time::SetTimeScale(savedTimeScale_);
  // The gate steps aside at the next poll, handing the devices' state back.
  gate_.handOver = true;
  if (Transcript::enabled()) Transcript::Line("ad overlay: game resumed");
}

void AdService::InputGate::Poll(DeviceState& state) {
  if (fresh) {
    // The inner source goes on from the state it had built up so far, so a key held when the ad
    // opened is still known as held.
    innerState_ = state;
    fresh = false;
  }
  if (handOver) {
    handOver = false;
    const Vec2 pointer = state.mousePosition;
    state = innerState_;
    state.mousePosition = pointer;
    // Polling the inner source in the same call gives the game current input now, not the state of
    // the previous poll.
    if (inner) inner->Poll(state);
    // A front end that changed the source meanwhile keeps its own.
    if (InputService* in = InputService::tryGet(); in && in->source() == this) in->SetSource(inner);
    return;
  }
  if (inner) inner->Poll(innerState_);
  state.down.reset();
  state.axes.fill(0);
  state.mouseScroll = {0, 0};
  state.touches.clear();
  // The pointer stays where it was, so nothing reads the ad as a mouse move.
}

}  // namespace zarn::ads
