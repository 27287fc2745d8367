/*
 * Holds the set of transform properties that clips move, and carries values between curves and
 * objects. Clips are added first, then Bind finds the target objects, then a caller fills each
 * channel's value and Write applies them. A channel added after Bind would stay without a target,
 * because Bind does its work only once.
 */
#include "platform/animation/AnimationPose.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace zarn {

PoseValue Mix(const PoseValue& a, const PoseValue& b, float t) {
  return {Lerp(a.vector, b.vector, t), Slerp(a.rotation, b.rotation, t)};
}

PoseValue Sample(const AnimCurve& curve, float passTime) {
  PoseValue v;
  if (curve.property == AnimProperty::Rotation)
    v.rotation = curve.SampleRotation(passTime);
  else
    v.vector = curve.SampleVector(passTime);
  return v;
}

void Pose::Add(const AnimClip& clip) {
  for (const AnimCurve& c : clip.curves) {
    bool known = false;
    for (const Channel& ch : channels_)
      known = known || (ch.path == c.path && ch.property == c.property);
    if (!known) channels_.push_back({c.path, c.property, {}, {}, {}});
  }
}

PoseValue Pose::Current(const Channel& c) const {
  PoseValue v;
  // An unbound channel has no object to read, so its stored value is the answer.
  if (!c.target) return c.value;
  switch (c.property) {
    case AnimProperty::Position:
      v.vector = c.target->localPosition();
      break;
    case AnimProperty::Rotation:
      v.rotation = c.target->localRotation();
      break;
    case AnimProperty::Scale:
      v.vector = c.target->localScale();
      break;
  }
  return v;
}

void Pose::Bind(const Component& owner) {
  if (bound_) return;
  // Set before the search, so a missing child is logged once and not looked for again.
  bound_ = true;
  SceneObject& root = owner.gameObject();
  for (Channel& c : channels_) {
    c.target = c.path.empty() ? owner.objectRef() : root.Find(c.path);
    if (!c.target) {
      log::Warn(owner.describeForLog() + ": no child \"" + c.path + "\" for the clips to move");
      continue;
    }
    c.rest = c.value = Current(c);
  }
}

// Skips channels without a target and values that are already in place, so a channel filled from
// Current causes no set call.
void Pose::Write() const {
  for (const Channel& c : channels_) {
    if (!c.target) continue;
    switch (c.property) {
      case AnimProperty::Position:
        if (c.target->localPosition() != c.value.vector) c.target->SetLocalPosition(c.value.vector);
        break;
      case AnimProperty::Rotation:
        if (c.target->localRotation() != c.value.rotation)
          c.target->SetLocalRotation(c.value.rotation);
        break;
      case AnimProperty::Scale:
        if (c.target->localScale() != c.value.vector) c.target->SetLocalScale(c.value.vector);
        break;
    }
  }
}

}  // namespace zarn
