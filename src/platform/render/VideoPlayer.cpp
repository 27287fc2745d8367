#include "platform/render/VideoPlayer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transcript.h"

namespace zarn {

ZARN_REGISTER(VideoPlayer);

namespace {
void Note(const char* what, const VideoPlayer& v) {
  if (Transcript::enabled())
    Transcript::Line(std::string("video ") + what + " " + Transcript::Quote(v.clip) + " at " +
                     v.gameObject().path());
}
}  // namespace

float VideoPlayer::clipLength() const {
  if (length > 0) return length;
  const auto& videos = Engine::current().assets().section("videos");
  auto it = videos.find(clip);
  if (it == videos.end() || !it->is_object() || !it->contains("length")) return 0;
  const auto& l = (*it)["length"];
  return NumberAs<float>(l).value_or(0.0f);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  Note("play", *this);
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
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
