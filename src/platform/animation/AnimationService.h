#pragma once
// Runs the animators and animation players once per frame, after every
// component's update (so parameters set this frame act this frame), on
// scaled game time: a frozen game freezes its animation. Holds the
// animation content read from the manifest.
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Engine.h"

namespace zarn {

class Animator;
class Animation;

class AnimationService : public EngineService {
 public:
  explicit AnimationService(const AssetStore& assets);

  [[nodiscard]] static AnimationService* tryGet();
  [[nodiscard]] const AnimationLibrary& library() const { return library_; }

  void Add(Animator& a) { animators_.push_back(&a); }
  void Remove(Animator& a);
  void Add(Animation& a) { players_.push_back(&a); }
  void Remove(Animation& a);

  void OnAfterUpdate() override;

  // Calls the key-frame events of `clip` that lie in the played stretch
  // [from, to) of clip time (seconds since the clip started, growing past
  // the length for looping clips); an event at the very end fires when
  // the stretch reaches it. Events go to every component of `owner`'s
  // object that has the operation.
  static void FireEvents(const AnimClip& clip, double from, double to, Component& owner);

 private:
  AnimationLibrary library_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> players_;
};

}  // namespace zarn
