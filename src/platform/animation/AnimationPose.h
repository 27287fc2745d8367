#pragma once
// What clips do to transforms: the channels (one property of one object)
// that an animator's or animation player's clips move, their values
// before any clip moved them, and the blend of several clips' samples.
#include <string>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Component.h"

namespace zarn {

struct PoseValue {
  Vec3 vector{0, 0, 0};  // position or scale
  Quat rotation{1, 0, 0, 0};
};

// `a` towards `b` by `t` (0 to 1): positions and scales straight, rotations
// along the shorter arc.
[[nodiscard]] PoseValue Mix(const PoseValue& a, const PoseValue& b, float t);
[[nodiscard]] PoseValue Sample(const AnimCurve& curve, float passTime);

class Pose {
 public:
  struct Channel {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    ObjectRef target;
    PoseValue rest;   // read when the channel was bound
    PoseValue value;  // being built for this frame
  };

  // Adds a channel for every curve of `clip` not yet covered.
  void Add(const AnimClip& clip);
  [[nodiscard]] bool empty() const { return channels_.empty(); }
  // The first time: finds each channel's object below `owner`'s object
  // (a missing one is logged once and left still) and reads its rest value.
  void Bind(const Component& owner);
  [[nodiscard]] std::vector<Channel>& channels() { return channels_; }
  // The objects' values as they are now.
  [[nodiscard]] PoseValue Current(const Channel& c) const;
  // Moves each bound object to its channel's value.
  void Write() const;

 private:
  std::vector<Channel> channels_;
  bool bound_ = false;
};

}  // namespace zarn
