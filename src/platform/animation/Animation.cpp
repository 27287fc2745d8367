#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/AnimationService.h"
#include "platform/core/Log.h"

namespace zarn {

ZARN_REGISTER(Animation);

void Animation::OnCreate() {
  service_ = AnimationService::tryGet();
  if (service_) service_->Add(*this);
  if (!service_) return;
  for (const auto& n : clips)
    if (!service_->library().FindClip(n))
      log::Error(describeForLog() + ", field clips: no animation clip \"" + n +
                 "\" in the animation content");
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDestroy() {
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

const AnimClip* Animation::Lookup(std::string_view name) const {
  const bool listed = name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
  const AnimClip* c = listed && service_ ? service_->library().FindClip(name) : nullptr;
  if (!c && warned_.emplace(name).second)
    log::Warn(describeForLog() + ": no clip \"" + std::string(name) + "\" to play");
  return c;
}

bool Animation::Play() {
  return Play(clip);
}

bool Animation::Play(std::string_view name) {
  const AnimClip* c = Lookup(name);
  if (!c) return false;
  current_ = c;
  time_ = 0;
  return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/) {
  return Play(name);
}

void Animation::Stop() {
  current_ = nullptr;
  time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return current_ && current_->name == name;
}

const std::string& Animation::playingClip() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

void Animation::Advance(float dt) {
  if (!current_) return;
  const AnimClip* c = current_;
  const double from = time_;
  time_ += dt;
  AnimationService::FireEvents(*c, from, time_, *this);
  // An event may have started another clip; that one keeps playing.
  if (current_ != c || c->loop || time_ < c->length) return;
  current_ = nullptr;
  time_ = 0;
}

}  // namespace zarn
