#pragma once
// Vector math shared by the engine and the game: GLM underneath, with the
// conventions the game's components are written in (Euler angles in degrees,
// y up, left-handed forward = +z).
#define GLM_FORCE_SWIZZLE_NONE
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace zarn {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerDegrees(const Vec3& deg);
Vec3 ToEulerDegrees(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat Slerp(const Quat& a, const Quat& b, float t);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Rotation of `deg` degrees about `axis` (left-handed: positive turns clockwise
// when looking along the axis, as Euler angles do).
Quat AngleAxisDegrees(float deg, const Vec3& axis);
// The angle in degrees between two rotations, 0..180.
float Angle(const Quat& a, const Quat& b);
// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace zarn
