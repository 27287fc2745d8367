#pragma once
// The simple animation player: plays one named clip at a time from its list.
// The clip's curves move the object and its children; a cross-fade blends
// from the pose the object had when it began into the new clip over the
// fade's length. Properties no playing clip animates are left alone.
//
//   {"type": "Animation", "clip": "walkLeft", "clips": ["walkLeft", "walkRight"],
//    "playAutomatically": false}
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationPose.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AnimationService;

class Animation : public Component {
 public:
  std::string clip;                // the default clip
  std::vector<std::string> clips;  // what Play(name) may play
  bool playAutomatically = true;

  // Plays the default clip.
  bool Play();
  // Restarts `name` from its start; false (logged once) for a clip not in the list.
  bool Play(std::string_view name);
  // Restarts `name`, blending into it over `fadeLength` seconds.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  [[nodiscard]] bool isPlaying() const { return current_ != nullptr; }
  [[nodiscard]] const std::string& playingClip() const;
  [[nodiscard]] float time() const { return static_cast<float>(time_); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void describe(Describe<Animation>& d) {
    d.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .op("Play", &Animation::PlayOp)
        .op("CrossFade", &Animation::CrossFadeOp)
        .op("Stop", &Animation::Stop);
  }

 private:
  friend class AnimationService;
  void PlayOp(std::string name) { Play(name); }
  void CrossFadeOp(std::string name, float fadeLength) { CrossFade(name, fadeLength); }
  void Advance(float dt);
  void WritePose();
  [[nodiscard]] const AnimClip* Lookup(std::string_view name) const;

  AnimationService* service_ = nullptr;
  const AnimClip* current_ = nullptr;
  double time_ = 0;
  float fade_ = 0;                   // seconds of the cross-fade into current_, 0: none
  float faded_ = 0;                  // seconds of it done
  Pose pose_;                        // the channels of every listed clip
  std::vector<PoseValue> fadeFrom_;  // each channel's value when the fade began
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace zarn
