/*
 * Forwards the game's ad handles to the network of the running engine's ad service, looked up anew
 * on each call. A handle holds just an id, so without an engine or an id the calls do nothing.
 */
#include "platform/ads/Ads.h"

#include "platform/ads/AdService.h"

namespace zarn::ads {

namespace {
AdNetwork* Net() {
  AdService* s = AdService::tryGet();
  return s ? &s->network() : nullptr;
}
}  // namespace

void MobileAds::Initialize(const std::string& appId) {
  if (AdNetwork* n = Net()) n->Initialize(appId);
}

AdHandle::AdHandle(AdKind kind, const std::string& adUnitId) {
  if (AdNetwork* n = Net()) id_ = n->Create(kind, adUnitId);
}

void AdHandle::LoadAd(const AdRequest& request) {
  if (AdNetwork* n = Net(); n && id_) n->Load(id_, request);
}

bool AdHandle::IsLoaded() const {
  AdNetwork* n = Net();
  return n && id_ && n->IsLoaded(id_);
}

void AdHandle::Show() {
  AdService* s = AdService::tryGet();
  if (!s || !id_) return;
  s->network().Show(id_);
  // The game stops from this frame on, not from the next.
  s->SyncOverlay();
}

// Closed is also the answer without an engine or an id, so callers see an ad that cannot be shown.
AdStatus AdHandle::status() const {
  AdNetwork* n = Net();
  return n && id_ ? n->Status(id_) : AdStatus::Closed;
}

void RewardedAd::OnUserEarnedReward(RewardHandler handler) {
  if (AdNetwork* n = Net(); n && id_) n->OnUserEarnedReward(id_, std::move(handler));
}

}  // namespace zarn::ads
