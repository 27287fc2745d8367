/*
 * Keeps a clip's clock on game time and notes play, stop and end in the transcript; no picture is
 * decoded here. Play starts the clock, OnUpdate advances it, and reaching the clip's length leads
 * to ReachEnd, which loops or holds the end time, runs the callbacks and may destroy the object.
 * started_ outlasts playing_, so a paused or ended clip still shows until Stop.
 */
#include "platform/render/VideoPlayer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transcript.h"
#include "platform/render/RenderService.h"

namespace zarn {

ZARN_REGISTER(VideoPlayer);

namespace {
void Note(const char* what, const VideoPlayer& v) {
  if (Transcript::enabled())
    Transcript::Line(std::string("video ") + what + " " + Transcript::Quote(v.clip) + " at " +
                     v.gameObject().path());
}

const nlohmann::ordered_json* Entry(const std::string& clip) {
  const auto& videos = Engine::current().assets().section("videos");
  auto it = videos.find(clip);
  return it == videos.end() || !it->is_object() ? nullptr : &*it;
}
}  // namespace

// A positive field wins over the manifest. With neither the result is 0, and a playing clip then
// ends on its first update.
float VideoPlayer::clipLength() const {
  if (length > 0) return length;
  const auto* e = Entry(clip);
  if (!e || !e->contains("length")) return 0;
  return NumberAs<float>((*e)["length"]).value_or(0.0f);
}

std::string VideoPlayer::clipFile() const {
  const auto* e = Entry(clip);
  if (!e || !e->contains("file") || !(*e)["file"].is_string()) return {};
  return (*e)["file"].get<std::string>();
}

bool VideoPlayer::showing() const {
  return started_ && isActiveAndEnabled();
}

void VideoPlayer::OnCreate() {
  service_ = RenderService::tryGet();
  if (service_) service_->Add(*this);
}

void VideoPlayer::OnDestroy() {
  if (service_) service_->Remove(*this);
  service_ = nullptr;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  // An object switched off or destroyed takes its video with it.
  if (!started_) return;
  // A clip that ended by itself sits exactly at its length, so it gets no stop line after its end
  // line.
  if (time_ < clipLength()) Note("stop", *this);
  Stop();
}

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  started_ = true;
  Note("play", *this);
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  started_ = false;
  time_ = 0;
}

void VideoPlayer::OnUpdate() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  const float len = clipLength();
  if (time_ >= len) ReachEnd();
}

void VideoPlayer::ReachEnd() {
  const float len = clipLength();
  ++ends_;
  if (isLooping && len > 0) {
    // Keeps the overshoot: a 10 s clip at 10.3 s goes on from 0.3 s. A frame spanning several
    // loops still counts one end.
    time_ = std::fmod(time_, len);
  } else {
    playing_ = false;
    time_ = len;
  }
  Note("end", *this);
  // Callbacks may destroy this object themselves; copy them first.
  auto callbacks = loopPointReached;
  for (auto& cb : callbacks) cb(*this);
  if (!isLooping && destroyOnEnd) Destroy(ObjectRef(&gameObject()));
}

}  // namespace zarn
