/*
 * Implements the rotation and interpolation helpers on top of GLM. Angles cross the interface in
 * degrees and are converted to radians for GLM. ToEulerDegrees undoes the rotation order of
 * EulerDegrees, so the two must change together, and RotateTowards builds on Angle and Slerp.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace zarn {

Quat EulerDegrees(const Vec3& deg) {
  const Vec3 r = glm::radians(deg);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  // The rightmost factor acts first on a vector, which makes the order z, x, y.
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Inverse of y * x * z: pitch from the forward vector's height, yaw from its
  // ground direction, roll from the right vector's height.
  const Vec3 f = q * kForward;
  const Vec3 u = q * kUp;
  // Pitch turns forward to a height of -sin(pitch); the clamp keeps rounding just past 1 from
  // making asin return NaN.
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same axis
  // and cannot be told apart. The other branch puts the whole turn into yaw: (90, 30, 10) comes
  // back as about (90, 20, 0).
  if (std::abs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    const Quat noRoll = glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, kRight);
    const Vec3 u0 = noRoll * kUp;
    const Vec3 r0 = noRoll * kRight;
    // Roll is the angle of the real up vector, measured against the up and right vectors of the
    // same rotation without roll.
    roll = std::atan2(-glm::dot(u, r0), glm::dot(u, u0));
  } else {
    const Vec3 r = q * kRight;
    yaw = std::atan2(-r.z, r.x);
    roll = 0;
  }
  auto wrap = [](float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise such as -0.0001 has become 359.9999 by now and should read as 0.
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // When `up` is parallel to `forward` the cross product vanishes, so +z stands in for it, and
  // kRight if `forward` lies along z too. Looking along +y with the default `up` gives right = -x
  // and up = +z.
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
  if (glm::length(r) < 1e-6f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

// Here and in the Lerp functions t is clamped, so 1.5 gives b and not a point beyond it.
Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // Returning the target itself avoids overshoot, and the tiny-length test keeps the division
  // below away from zero.
  if (len <= maxDistance || len < 1e-7f) return target;
  return current + d / len * maxDistance;
}

// The axis may have any length except zero, which cannot be normalized.
Quat AngleAxisDegrees(float deg, const Vec3& axis) {
  return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}

float Angle(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle. Its sign is dropped because q and -q are the
  // same rotation, and the cap at 1 keeps acos from returning NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // For rotations 90 degrees apart and a limit of 30, t is 1/3; the early return above avoids
  // dividing by a near-zero angle.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace zarn
