// Whether two collider shapes interpenetrate, decided exactly: a trigger
// only reports touching, so it needs no contact points, and an exact answer
// is both cheaper and truer than the back end's contact generation.
// Touching counts as apart, for every pair of shapes alike.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"

namespace zarn::physics_detail {

namespace {

// Whether two boxes interpenetrate: the separating-axis test over the 15
// candidate axes, stopping at the first that separates them. Every axis is
// worked in the first box's frame from the nine cosines between the two
// boxes' axes; an edge pair that is parallel gives no axis.
bool BoxesOverlap(const btBoxShape& sa, const btTransform& ta, const btBoxShape& sb,
                  const btTransform& tb) {
  const btVector3 ha = sa.getHalfExtentsWithMargin(), hb = sb.getHalfExtentsWithMargin();
  const btMatrix3x3& ba = ta.getBasis();
  const btMatrix3x3& bb = tb.getBasis();
  const btVector3 a[3] = {ba.getColumn(0), ba.getColumn(1), ba.getColumn(2)};
  const btVector3 b[3] = {bb.getColumn(0), bb.getColumn(1), bb.getColumn(2)};
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  btScalar r[3][3], ar[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = d.dot(a[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = a[i].dot(b[j]);
      ar[i][j] = std::fabs(r[i][j]);
    }
  }
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) >= ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2])
      return false;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(d.dot(b[j])) >= ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j])
      return false;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      // Edges parallel to within float noise (two boxes turned alike, as an
      // alien and its own view volume always are) span no axis: their cross
      // product is rounding left over, and testing along it parts boxes deep
      // inside each other. The faces' axes decide such a pair.
      if (1 - r[i][j] * r[i][j] < 1e-6f) continue;
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const btScalar rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
    }
  }
  return true;
}

// Whether a box (half extents `h`, centred at the origin, axis-aligned)
// and a triangle interpenetrate: the separating-axis test over the box's
// three faces, the triangle's normal and the nine edge-against-axis
// crossings.
bool BoxTriangleOverlap(const btVector3& h, const btVector3& v0, const btVector3& v1,
                        const btVector3& v2) {
  auto separates = [&](const btVector3& axis) {
    if (axis.length2() < 1e-12f) return false;
    const btScalar p0 = v0.dot(axis), p1 = v1.dot(axis), p2 = v2.dot(axis);
    const btScalar r =
        h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
    return std::min({p0, p1, p2}) >= r || std::max({p0, p1, p2}) <= -r;
  };
  for (int i = 0; i < 3; ++i) {
    if (std::min({v0[i], v1[i], v2[i]}) >= h[i] || std::max({v0[i], v1[i], v2[i]}) <= -h[i])
      return false;
  }
  const btVector3 e[3] = {v1 - v0, v2 - v1, v0 - v2};
  if (separates(e[0].cross(e[1]))) return false;
  const btVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const btVector3& a : axes)
    for (const btVector3& edge : e)
      if (separates(a.cross(edge))) return false;
  return true;
}

btScalar PointSegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
  return (a + ab * t - p).length2();
}

// The squared distance between two segments (closest points by the usual
// clamped solve of the two parameters).
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2) {
  constexpr btScalar kTiny = 1e-12f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denom = a * e - b * b;
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// The point of triangle abc nearest to p, found by the Voronoi region p
// lies in.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  if (!(sum > 0)) return a;  // a degenerate triangle: its corners did the work
  return a + ab * (vb / sum) + ac * (vc / sum);
}

bool SegmentCrossesTriangle(const btVector3& p, const btVector3& q, const btVector3& a,
                            const btVector3& b, const btVector3& c) {
  const btVector3 d = q - p, e1 = b - a, e2 = c - a;
  const btVector3 h = d.cross(e2);
  const btScalar det = e1.dot(h);
  if (std::fabs(det) < 1e-12f) return false;  // parallel: the edge tests decide
  const btScalar inv = 1 / det;
  const btVector3 s = p - a;
  const btScalar u = s.dot(h) * inv;
  if (u < 0 || u > 1) return false;
  const btVector3 k = s.cross(e1);
  const btScalar v = d.dot(k) * inv;
  if (v < 0 || u + v > 1) return false;
  const btScalar t = e2.dot(k) * inv;
  return t >= 0 && t <= 1;
}

btScalar SegmentTriangleDistance2(const btVector3& p, const btVector3& q, const btVector3& a,
                                  const btVector3& b, const btVector3& c) {
  if (SegmentCrossesTriangle(p, q, a, b, c)) return 0;
  btScalar best = (ClosestOnTriangle(p, a, b, c) - p).length2();
  best = std::min(best, (ClosestOnTriangle(q, a, b, c) - q).length2());
  best = std::min(best, SegmentDistance2(p, q, a, b));
  best = std::min(best, SegmentDistance2(p, q, b, c));
  best = std::min(best, SegmentDistance2(p, q, c, a));
  return best;
}

// A convex collider shape as a core (a box, a point or a segment) grown by
// a radius: spheres are points and capsules segments, in world space.
struct Convex {
  enum Kind { None, Box, Point, Segment } kind = None;
  const btBoxShape* box = nullptr;
  const btTransform* pose = nullptr;
  btVector3 a{0, 0, 0}, b{0, 0, 0};
  btScalar radius = 0;
};

Convex ConvexOf(const btCollisionShape& s, const btTransform& t) {
  Convex c;
  switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      c.kind = Convex::Box;
      c.box = static_cast<const btBoxShape*>(&s);
      c.pose = &t;
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      c.kind = Convex::Point;
      c.a = c.b = t.getOrigin();
      c.radius = static_cast<const btSphereShape&>(s).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(s);
      const btVector3 axis = t.getBasis().getColumn(cap.getUpAxis()) * cap.getHalfHeight();
      c.kind = Convex::Segment;
      c.a = t.getOrigin() - axis;
      c.b = t.getOrigin() + axis;
      c.radius = cap.getRadius();
      break;
    }
    default:
      break;
  }
  return c;
}

// A point or segment grown by `r` against a box.
bool RoundAgainstBox(const Convex& round, const btBoxShape& box, const btTransform& pose) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 a = (round.a - pose.getOrigin()) * basis;
  const btVector3 b = (round.b - pose.getOrigin()) * basis;
  const btScalar r2 = round.radius * round.radius;
  auto distance2 = [&](const btVector3& p) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar out = std::max(std::fabs(p[i]) - h[i], btScalar(0));
      d2 += out * out;
    }
    return d2;
  };
  if (round.kind == Convex::Point) return distance2(a) < r2;
  // The segment's span inside the box grown by the radius: none, no touch.
  const btVector3 d = b - a;
  btScalar t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar lo = -h[i] - round.radius, hi = h[i] + round.radius;
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] <= lo || a[i] >= hi) return false;
      continue;
    }
    btScalar e0 = (lo - a[i]) / d[i], e1 = (hi - a[i]) / d[i];
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0);
    t1 = std::min(t1, e1);
    if (t0 > t1) return false;
  }
  // The distance to a convex box is convex along the segment, so a golden
  // section search over that span finds its least value.
  auto at = [&](btScalar t) { return distance2(a + d * t); };
  constexpr btScalar kRatio = 0.6180340f;
  btScalar lo = t0, hi = t1;
  btScalar x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  btScalar f1 = at(x1), f2 = at(x2);
  for (int i = 0; i < 40 && std::min(f1, f2) >= r2; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min({f1, f2, at(t0), at(t1)}) < r2;
}

bool ConvexOverlap(const Convex& x, const Convex& y) {
  if (x.kind == Convex::None || y.kind == Convex::None) return false;
  if (x.kind == Convex::Box && y.kind == Convex::Box)
    return BoxesOverlap(*x.box, *x.pose, *y.box, *y.pose);
  if (x.kind == Convex::Box) return RoundAgainstBox(y, *x.box, *x.pose);
  if (y.kind == Convex::Box) return RoundAgainstBox(x, *y.box, *y.pose);
  const btScalar r = x.radius + y.radius;
  btScalar d2 = 0;
  if (x.kind == Convex::Point && y.kind == Convex::Point)
    d2 = (x.a - y.a).length2();
  else if (x.kind == Convex::Point)
    d2 = PointSegmentDistance2(x.a, y.a, y.b);
  else if (y.kind == Convex::Point)
    d2 = PointSegmentDistance2(y.a, x.a, x.b);
  else
    d2 = SegmentDistance2(x.a, x.b, y.a, y.b);
  return d2 < r * r;
}

// Visits a mesh's triangles near a shape until one cuts it.
template <class Test>
struct TriangleWalk : btTriangleCallback {
  Test test;
  bool hit = false;
  explicit TriangleWalk(Test t) : test(t) {}
  void processTriangle(btVector3* t, int /*part*/, int /*index*/) override {
    if (!hit) hit = test(t[0], t[1], t[2]);
  }
};

bool MeshOverlap(const Convex& c, const btBvhTriangleMeshShape& mesh, const btTransform& meshPose) {
  if (c.kind == Convex::None) return false;
  if (c.kind == Convex::Box) {
    const btVector3 half = c.box->getHalfExtentsWithMargin();
    const btTransform boxInMesh = meshPose.inverseTimes(*c.pose);
    const btTransform toBox = boxInMesh.inverse();
    // The box's bounds in the mesh's frame pick the triangles worth testing.
    const btMatrix3x3 abs = boxInMesh.getBasis().absolute();
    const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
    TriangleWalk walk([&](const btVector3& a, const btVector3& b, const btVector3& d) {
      return BoxTriangleOverlap(half, toBox(a), toBox(b), toBox(d));
    });
    mesh.processAllTriangles(&walk, boxInMesh.getOrigin() - extent, boxInMesh.getOrigin() + extent);
    return walk.hit;
  }
  // Spheres and capsules are tested in the mesh's own frame.
  const btVector3 a = meshPose.invXform(c.a), b = meshPose.invXform(c.b);
  const btScalar r2 = c.radius * c.radius;
  const btVector3 grow(c.radius, c.radius, c.radius);
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);
  TriangleWalk walk([&](const btVector3& t0, const btVector3& t1, const btVector3& t2) {
    if (c.kind == Convex::Point) return (ClosestOnTriangle(a, t0, t1, t2) - a).length2() < r2;
    return SegmentTriangleDistance2(a, b, t0, t1, t2) < r2;
  });
  mesh.processAllTriangles(&walk, lo - grow, hi + grow);
  return walk.hit;
}

}  // namespace

void ReadFootprint(const btCollisionShape& shape, const btTransform& pose, Footprint& out) {
  const btMatrix3x3& m = pose.getBasis();
  out.origin = {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()};
  out.upright = shape.getShapeType() == BOX_SHAPE_PROXYTYPE && m[1][1] == 1 && m[0][1] == 0 &&
                m[2][1] == 0 && m[1][0] == 0 && m[1][2] == 0;
  if (!out.upright) return;
  const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
  out.half = {h.x(), h.y(), h.z()};
  out.xx = m[0][0];
  out.xz = m[2][0];
  out.zx = m[0][2];
  out.zz = m[2][2];
}

bool UprightBoxesOverlap(const Footprint& fa, const Footprint& fb, float& margin) {
  // Two boxes upright on the same vertical can only be parted along one of
  // their faces' five distinct normals (every edge pair's cross product is
  // one of them or the vertical), so the general test's other ten axes add
  // nothing. The widest gap along the five is how far apart the boxes are
  // when apart; when they overlap, the least overlap is how deep they are in
  // each other (for convex shapes, the shortest way out). Either way the
  // answer cannot change before the two have moved, between them, further
  // than that. Touching counts as apart, as in the general test.
  const float dx = fb.origin.x - fa.origin.x, dz = fb.origin.z - fa.origin.z;
  // The cosines between A's axes (x, z) and B's.
  const float xx = std::fabs(fa.xx * fb.xx + fa.xz * fb.xz);
  const float xz = std::fabs(fa.xx * fb.zx + fa.xz * fb.zz);
  const float zx = std::fabs(fa.zx * fb.xx + fa.zz * fb.xz);
  const float zz = std::fabs(fa.zx * fb.zx + fa.zz * fb.zz);
  float widest = std::fabs(fb.origin.y - fa.origin.y) - (fa.half.y + fb.half.y);
  widest = std::max(
      widest, std::fabs(dx * fa.xx + dz * fa.xz) - (fa.half.x + fb.half.x * xx + fb.half.z * xz));
  widest = std::max(
      widest, std::fabs(dx * fa.zx + dz * fa.zz) - (fa.half.z + fb.half.x * zx + fb.half.z * zz));
  widest = std::max(
      widest, std::fabs(dx * fb.xx + dz * fb.xz) - (fa.half.x * xx + fa.half.z * zx + fb.half.x));
  widest = std::max(
      widest, std::fabs(dx * fb.zx + dz * fb.zz) - (fa.half.x * xz + fa.half.z * zz + fb.half.z));
  margin = std::fabs(widest);
  return widest < 0;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
  const bool meshA = a.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
  const bool meshB = b.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
  if (meshA && meshB) return false;  // two meshes never meet, as in the back end
  if (meshA) return MeshOverlap(ConvexOf(b, tb), static_cast<const btBvhTriangleMeshShape&>(a), ta);
  if (meshB) return MeshOverlap(ConvexOf(a, ta), static_cast<const btBvhTriangleMeshShape&>(b), tb);
  return ConvexOverlap(ConvexOf(a, ta), ConvexOf(b, tb));
}

}  // namespace zarn::physics_detail
