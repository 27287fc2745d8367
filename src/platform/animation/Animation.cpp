/*
 * Plays one clip at a time on the owner's object and its children by writing sampled curve values
 * to their transforms. OnCreate gathers the channels of the clips it finds in the service's
 * library into pose_; Play and CrossFade choose current_ and reset the clock and fade; Advance
 * then moves the clock, writes the pose and fires the events passed. With no service, Lookup finds
 * no clip, so Play returns false.
 */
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
  for (const auto& n : clips) {
    const AnimClip* c = service_->library().FindClip(n);
    if (!c)
      log::Error(describeForLog() + ", field clips: no animation clip \"" + n +
                 "\" in the animation content");
    else
      pose_.Add(*c);
  }
  if (const AnimClip* c = clip.empty() ? nullptr : service_->library().FindClip(clip))
    pose_.Add(*c);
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
  fade_ = faded_ = 0;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  if (!Play(name)) return false;
  if (fadeLength <= 0 || pose_.empty()) return true;
  pose_.Bind(*this);
  fadeFrom_.clear();
  // Read from the objects, not from the old clip, so a fade begun in mid-blend starts at the pose
  // on show. Entries match pose_.channels() by index.
  for (const Pose::Channel& c : pose_.channels()) fadeFrom_.push_back(pose_.Current(c));
  fade_ = fadeLength;
  return true;
}

void Animation::Stop() {
  current_ = nullptr;
  time_ = 0;
  fade_ = faded_ = 0;
}

void Animation::WritePose() {
  if (!current_ || current_->curves.empty()) return;
  pose_.Bind(*this);
  const float t = current_->PassTime(time_);
  // With fade_ 0.3 and faded_ 0.15 the weight is 0.5; with no fade it is 1 and the sample is used
  // whole.
  const float w = fade_ > 0 ? std::clamp(faded_ / fade_, 0.0f, 1.0f) : 1.0f;
  auto& channels = pose_.channels();
  for (std::size_t i = 0; i < channels.size(); ++i) {
    Pose::Channel& c = channels[i];
    const AnimCurve* curve = current_->FindCurve(c.path, c.property);
    if (!curve) {
      // Holding the object's own value makes Write find no difference, so this property stays
      // untouched.
      c.value = pose_.Current(c);
      continue;
    }
    const PoseValue v = Sample(*curve, t);
    c.value = w < 1 && i < fadeFrom_.size() ? Mix(fadeFrom_[i], v, w) : v;
  }
  pose_.Write();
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
  if (fade_ > 0) faded_ = std::min(faded_ + dt, fade_);
  WritePose();
  AnimationService::FireEvents(*c, from, time_, *this);
  // An event may have started another clip; that one keeps playing.
  if (current_ != c || c->loop || time_ < c->length) return;
  // The last pose stays on the objects, since WritePose has already sampled the clip held at its
  // length.
  current_ = nullptr;
  time_ = 0;
}

}  // namespace zarn
