#pragma once
// Plays a video clip of known length on game time, then (by default)
// destroys its own object, as the cut-scene videos expect. Lengths come from
// the field or from the manifest's "videos" section:
//
//   "videos": {"ShipIntro": {"length": 60}}
//   {"type": "VideoPlayer", "clip": "ShipIntro"}
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class VideoPlayer : public Component {
 public:
  std::string clip;
  float length = 0;  // seconds; 0 takes the manifest's length
  bool playOnAwake = true;
  bool isLooping = false;
  bool destroyOnEnd = true;

  // Called each time the clip reaches its end (every loop when looping).
  std::vector<std::function<void(VideoPlayer&)>> loopPointReached;

  void Play();
  void Pause();
  void Stop();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return time_; }
  [[nodiscard]] float clipLength() const;
  [[nodiscard]] int endCount() const { return ends_; }

  void OnEnable() override;
  void OnUpdate() override;

  static void describe(Describe<VideoPlayer>& d) {
    d.field("clip", &VideoPlayer::clip)
        .field("length", &VideoPlayer::length)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("destroyOnEnd", &VideoPlayer::destroyOnEnd)
        .op("Play", &VideoPlayer::Play)
        .op("Pause", &VideoPlayer::Pause)
        .op("Stop", &VideoPlayer::Stop);
  }

 private:
  void ReachEnd();
  bool playing_ = false;
  float time_ = 0;
  int ends_ = 0;
};

}  // namespace zarn
