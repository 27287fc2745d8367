#pragma once
// Plain geometry the workloads check the engine's answers against. Written
// independently of the physics and navigation back ends on purpose.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Math.h"

namespace zarn::bench {

struct Box {
  Vec3 min, max;
};

[[nodiscard]] inline Box BoxAround(const Vec3& centre, const Vec3& half) {
  return {centre - half, centre + half};
}

// Distance along `dir` (unit) to the first face of `box` within `length`,
// or a negative number when the ray misses. An origin inside the box hits at 0.
[[nodiscard]] inline float RayBoxDistance(const Vec3& origin, const Vec3& dir, float length,
                                          const Box& box) {
  float tmin = 0, tmax = length;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(dir[a]) < 1e-12f) {
      if (origin[a] < box.min[a] || origin[a] > box.max[a]) return -1;
      continue;
    }
    const float inv = 1.0f / dir[a];
    float t0 = (box.min[a] - origin[a]) * inv;
    float t1 = (box.max[a] - origin[a]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return -1;
  }
  return tmin;
}

// Whether two boxes overlap (touching faces count as apart).
[[nodiscard]] inline bool Overlaps(const Box& a, const Box& b) {
  for (int i = 0; i < 3; ++i)
    if (a.max[i] <= b.min[i] || b.max[i] <= a.min[i]) return false;
  return true;
}

// Whether the segment p-q in the x-z plane passes through the open
// rectangle [minX, maxX] x [minZ, maxZ].
[[nodiscard]] inline bool SegmentCrossesRect(Vec2 p, Vec2 q, Vec2 rmin, Vec2 rmax) {
  const Vec2 d = q - p;
  float t0 = 0, t1 = 1;
  for (int a = 0; a < 2; ++a) {
    if (std::abs(d[a]) < 1e-9f) {
      if (p[a] <= rmin[a] || p[a] >= rmax[a]) return false;
      continue;
    }
    float ta = (rmin[a] - p[a]) / d[a];
    float tb = (rmax[a] - p[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace zarn::bench
