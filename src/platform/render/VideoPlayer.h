#pragma once
// Plays a video clip on game time while its object is active, then (by
// default) destroys its own object, as the cut-scene videos expect.
// Disabling or destroying it stops the clip. Lengths come from the field or
// from the manifest's "videos" section, which also names the clip's file
// (an Ogg Theora video below the content directory):
//
//   "videos": {"ShipIntro": {"length": 60, "file": "assets/videos/ShipIntro.ogv"}}
//   {"type": "VideoPlayer", "clip": "ShipIntro"}
//
// Headless nothing is decoded: the clip's time passes and ends as it would
// on screen. The window shows the frame at `time()` over the whole view of
// the camera, under the HUD and the fade.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class RenderService;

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
  // The manifest's file of the clip, relative to the content directory;
  // empty when the clip names none.
  [[nodiscard]] std::string clipFile() const;
  // A picture belongs on screen: playing, or paused or ended on a frame
  // while the object is still active (what a player would still see).
  [[nodiscard]] bool showing() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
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
  RenderService* service_ = nullptr;
  bool playing_ = false;
  bool started_ = false;  // played since the last Stop
  float time_ = 0;
  int ends_ = 0;
};

}  // namespace zarn
