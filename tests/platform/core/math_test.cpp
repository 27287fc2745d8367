/*
 * Checks the math helpers against hand-worked values: Euler angles to and from quaternions, look
 * rotations, slerp, stepwise movement and lerps. Vectors are compared component by component
 * within a tolerance. Rotations are compared by the angle between them, because q and -q turn a
 * vector the same way. No engine is created, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace zarn {
namespace {

void ExpectVec(const Vec3& got, const Vec3& want, float tol, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const Quat& a, const Quat& b, const std::string& what = "") {
  // Angle is in degrees, so the limit is a hundredth of a degree.
  EXPECT_LT(Angle(a, b), 0.01f) << what;
}

TEST(MathTest, EulerAnglesInDegreesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},   {30, 0, 0},    {0, 90, 0},   {0, 0, 45},    {10, 20, 30},
                        {350, 5, 0}, {80, 200, 10}, {0, 270, 90}, {45, 135, 300}};
  for (const Vec3& e : cases) {
    const std::string what =
        std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.z);
    // Compared as rotations, since several triples can give one rotation: {0, 180, 0} and {180, 0,
    // 180} are the same turn.
    const Vec3 back = ToEulerDegrees(EulerDegrees(e));
    ExpectSameRotation(EulerDegrees(back), EulerDegrees(e), what);
    EXPECT_GE(back.x, 0) << what;
    EXPECT_LT(back.y, 360) << what;
  }
  // Angles come back in 0..360, as the scene files write them.
  ExpectVec(ToEulerDegrees(EulerDegrees({-10, -90, 0})), {350, 270, 0}, 1e-3f);
}

TEST(MathTest, EulerAxesFollowTheGameConventions) {
  // Yaw 90 turns forward (+z) to +x; pitch 90 looks down; roll 90 tips up to -x.
  ExpectVec(EulerDegrees({0, 90, 0}) * kForward, {1, 0, 0}, 1e-5f, "yaw");
  ExpectVec(EulerDegrees({90, 0, 0}) * kForward, {0, -1, 0}, 1e-5f, "pitch");
  ExpectVec(EulerDegrees({0, 0, 90}) * kUp, {-1, 0, 0}, 1e-5f, "roll");
  // Applied z, then x, then y.
  const Quat q = EulerDegrees({30, 60, 10});
  // In a quaternion product the rightmost factor acts first, so the order reads reversed.
  const Quat composed =
      AngleAxisDegrees(60, kUp) * AngleAxisDegrees(30, kRight) * AngleAxisDegrees(10, kForward);
  ExpectSameRotation(q, composed);
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUpright) {
  const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {1, 1, 1}, {-2, 0.5f, 4}};
  for (const Vec3& d : dirs) {
    const Quat q = LookRotation(d);
    // The inputs need not be unit vectors: {0, 0, -3} has length 3.
    ExpectVec(q * kForward, glm::normalize(d), 1e-5f, "forward");
    const Vec3 right = q * kRight;
    EXPECT_NEAR(right.y, 0, 1e-5f) << "no roll: right stays level";
    EXPECT_GT((q * kUp).y, 0) << "up stays up";
  }
  ExpectSameRotation(LookRotation(kForward), Quat(1, 0, 0, 0), "identity");
  ExpectVec(ToEulerDegrees(LookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f);
  // Straight up or down still gives a valid rotation facing that way.
  ExpectVec(LookRotation({0, 1, 0}) * kForward, {0, 1, 0}, 1e-5f, "up");
  ExpectVec(LookRotation({0, -2, 0}) * kForward, {0, -1, 0}, 1e-5f, "down");
  // A zero vector has no direction, and normalizing it would give NaN.
  ExpectSameRotation(LookRotation({0, 0, 0}), Quat(1, 0, 0, 0), "zero vector");
}

TEST(MathTest, SlerpAndRotateTowardsMoveAlongTheShortArc) {
  const Quat a = EulerDegrees({0, 0, 0});
  const Quat b = EulerDegrees({0, 90, 0});
  ExpectSameRotation(Slerp(a, b, 0.5f), EulerDegrees({0, 45, 0}), "half way");
  ExpectSameRotation(Slerp(a, b, 2), b, "t is clamped above");
  ExpectSameRotation(Slerp(a, b, -1), a, "and below");
  // 350 degrees lies 10 degrees behind 0, so half way is -5, or 355. The long way would give 175.
  const Quat far = EulerDegrees({0, 350, 0});
  ExpectSameRotation(Slerp(a, far, 0.5f), EulerDegrees({0, 355, 0}), "the short way round");
  EXPECT_NEAR(Angle(a, b), 90, 1e-3f);
  ExpectSameRotation(RotateTowards(a, b, 30), EulerDegrees({0, 30, 0}));
  ExpectSameRotation(RotateTowards(a, b, 120), b, "does not overshoot");
}

TEST(MathTest, ScalarAndVectorHelpers) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  // Unclamped, this would be 2 + 2 * 3 = 8.
  EXPECT_FLOAT_EQ(Lerp(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(MoveTowards(0, 1, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1, 0.25f), 1);
  // The distance is 5, so a step of 1 covers a fifth of each component; a step of 10 stops at the
  // target.
  ExpectVec(MoveTowards(Vec3(0), Vec3(3, 4, 0), 1), {0.6f, 0.8f, 0}, 1e-5f);
  ExpectVec(MoveTowards(Vec3(0), Vec3(3, 4, 0), 10), {3, 4, 0}, 1e-5f);
  const Color c = Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

}  // namespace
}  // namespace zarn
