// Ray casts, sweeps and overlaps against the colliders. The character mover
// (CharacterMover.cpp) is built on the same sweeps.
#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <utility>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSweeps.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

namespace {
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  QueryFilter filter;
  int child = -1;
  ClosestRay(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to,
             std::uint32_t m, bool t)
      : ClosestRayResultCallback(from, to), filter{w, m, t} {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // A ray that starts inside a shape reports it at once; such a shape is
    // not in the way.
    if (r.m_hitFraction <= kEpsilon) return m_closestHitFraction;
    const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return f;
  }
};

struct AllRays : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  struct Hit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int child;
  };
  std::vector<Hit> hits;
  AllRays(const PhysicsWorld::Impl& w, const btVector3& f, const btVector3& t, std::uint32_t m,
          bool tr)
      : filter{w, m, tr}, from(f), to(t) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_hitFraction <= kEpsilon) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject, r.m_hitFraction, n,
                    r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1});
    return m_closestHitFraction;
  }
};

// The exact ray tests of boxes and spheres, shared by the walk over a
// collider's own records and the walk over a ray tree's copies of them, so
// that both give the same answer to the last bit. A ray that starts inside
// does not hit, as with the back end's casts.

// The segment o0 + d * t, t in [0, 1], in the frame of a box of half size
// `half`: the entry fraction and the axis of the face entered.
bool RayEntersBox(const btVector3& o0, const btVector3& d, const btVector3& half, btScalar* enter,
                  int* face) {
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  bool inside = true;
  for (int a = 0; a < 3; ++a) {
    if (o0[a] < -half[a] || o0[a] > half[a]) inside = false;
    if (d[a] == 0) {
      if (o0[a] < -half[a] || o0[a] > half[a]) return false;
      continue;
    }
    const btScalar inv = 1 / d[a];
    btScalar t0 = (-half[a] - o0[a]) * inv, t1 = (half[a] - o0[a]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tmin) {
      tmin = t0;
      axis = a;
    }
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (inside || axis < 0) return false;
  *enter = tmin;
  *face = axis;
  return true;
}

// The segment from + (to - from) * t against a sphere: the entry fraction
// and the outward normal there.
bool RayEntersSphere(const btVector3& from, const btVector3& to, const btVector3& centre,
                     btScalar r, btScalar* enter, btVector3* normal) {
  const btVector3 d = to - from;
  const btVector3 m = from - centre;
  const btScalar c = m.length2() - r * r;
  if (c <= 0) return false;  // starts inside
  const btScalar a = d.length2(), b = m.dot(d);
  const btScalar disc = b * b - a * c;
  if (b >= 0 || disc < 0 || a == 0) return false;
  const btScalar f = (-b - std::sqrt(disc)) / a;
  if (f > 1) return false;
  *enter = f;
  *normal = (m + d * f) / r;
  return true;
}

// Tests each candidate the walk along the ray meets. Boxes and spheres get
// an exact test (a slab test in the box's frame, a quadratic for the
// sphere), which is both faster and truer than the back end's iterative
// convex cast; every other shape goes through the back end.
struct RayWalk {
  btVector3 from, to;
  btCollisionWorld::RayResultCallback& result;
  const QueryFilter& filter;
  // The ray tree leaf of the nearest hit so far, when one gave it.
  const RayTree::Item* hitItem = nullptr;
  RayWalk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r,
          const QueryFilter& q)
      : from(f), to(t), result(r), filter(q) {}

  void Report(const btCollisionObject* o, btScalar fraction, const btVector3& normalWorld) {
    if (fraction >= result.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(o, nullptr, normalWorld, fraction);
    result.addSingleResult(r, true);
  }

  // False once nothing can be nearer than what was found.
  bool process(const btCollisionObject* o) {
    if (result.m_closestHitFraction == 0) return false;
    if (!filter.WantsObject(o)) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& t = o->getWorldTransform();
    btScalar f;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        const btMatrix3x3& basis = t.getBasis();
        // The ray in the box's frame, as a point plus the whole from-to span.
        const btVector3 o0 = (from - t.getOrigin()) * basis;
        const btVector3 d = (to - from) * basis;
        int axis;
        if (!RayEntersBox(o0, d, half, &f, &axis)) return true;
        btVector3 n(0, 0, 0);
        n[axis] = d[axis] > 0 ? -1 : 1;
        Report(o, f, basis * n);
        return true;
      }
      case SPHERE_SHAPE_PROXYTYPE: {
        btVector3 n;
        if (RayEntersSphere(from, to, t.getOrigin(),
                            static_cast<const btSphereShape*>(shape)->getRadius(), &f, &n))
          Report(o, f, n);
        return true;
      }
      default:
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(o), shape, t, result);
        return true;
    }
  }

  // The same for a ray tree's leaf: the shape is tested from the leaf's
  // copy first, and the collider itself is read only for a hit nearer than
  // the nearest so far (its layer, whether it is a trigger).
  bool process(const RayTree::Item& it) {
    if (result.m_closestHitFraction == 0) return false;
    const auto* o = static_cast<const btCollisionObject*>(it.item);
    const btVector3 origin(it.origin[0], it.origin[1], it.origin[2]);
    btScalar f;
    btVector3 n(0, 0, 0);
    switch (it.kind) {
      case RayTree::Item::kBox: {
        const btVector3 d = to - from;
        int axis;
        if (!RayEntersBox(from - origin, d, btVector3(it.half[0], it.half[1], it.half[2]), &f,
                          &axis))
          return true;
        n[axis] = d[axis] > 0 ? -1 : 1;
        break;
      }
      case RayTree::Item::kSphere:
        if (!RayEntersSphere(from, to, origin, it.half[0], &f, &n)) return true;
        break;
      case RayTree::Item::kOther: {
        const btCollisionObject* before = result.m_collisionObject;
        const btScalar was = result.m_closestHitFraction;
        if (!process(o)) return false;
        if (result.m_collisionObject != before || result.m_closestHitFraction != was) hitItem = &it;
        return true;
      }
    }
    if (f >= result.m_closestHitFraction || !filter.WantsObject(o)) return true;
    Report(o, f, n);
    hitItem = &it;
    return true;
  }
};

// Entry fraction of the segment from + (to - from) * t, t in [0, limit], into
// an axis-aligned box, or a negative number when it misses.
inline float EnterFraction(const Vec3& from, const Vec3& inv, const Aabb& box, float limit) {
  float tmin = 0, tmax = limit;
  for (int a = 0; a < 3; ++a) {
    float t0 = (box.lo[a] - from[a]) * inv[a], t1 = (box.hi[a] - from[a]) * inv[a];
    if (t0 > t1) std::swap(t0, t1);
    // A zero direction has a huge inverse: the slab is all or nothing.
    if (t0 > tmin) tmin = t0;
    if (t1 < tmax) tmax = t1;
    if (tmin > tmax) return -1;
  }
  return tmin;
}

// Walks one tree along the ray, nearer child first, and prunes every node
// beyond the closest hit found so far: a first-hit ray stops looking once
// nothing nearer can be left. False when the walk should stop altogether.
bool WalkTree(const AabbTree& tree, RayWalk& walk, const Vec3& from, const Vec3& inv) {
  if (tree.empty()) return true;
  const btScalar& closest = walk.result.m_closestHitFraction;
  thread_local std::vector<std::pair<int, float>> stack;
  stack.clear();
  const float t = EnterFraction(from, inv, tree.node(tree.root()).box, closest);
  if (t >= 0) stack.emplace_back(tree.root(), t);
  while (!stack.empty()) {
    const auto [index, enter] = stack.back();
    stack.pop_back();
    if (enter > closest) continue;
    const AabbTree::Node& node = tree.node(index);
    if (node.leaf()) {
      if (!walk.process(static_cast<const btCollisionObject*>(node.item))) return false;
      continue;
    }
    int a = node.child[0], b = node.child[1];
    float ta = EnterFraction(from, inv, tree.node(a).box, closest);
    float tb = EnterFraction(from, inv, tree.node(b).box, closest);
    if (ta >= 0 && tb >= 0 && tb < ta) {
      std::swap(a, b);
      std::swap(ta, tb);
    }
    if (tb >= 0) stack.emplace_back(b, tb);
    if (ta >= 0) stack.emplace_back(a, ta);
  }
  return true;
}

// The same walk over a tree copied for rays: a node's four children's
// bounds are tested side by side, the ray's signs picking their near and
// far planes; the walk goes on into the nearest child at once and keeps the
// others, nearest on top, for when it comes back.
bool WalkRayTree(const RayTree& tree, RayWalk& walk, const Vec3& from, const Vec3& inv) {
  const auto& items = tree.items();
  if (items.empty()) return true;
  const btScalar& closest = walk.result.m_closestHitFraction;
  const float root = EnterFraction(from, inv, tree.bounds(), closest);
  if (root < 0) return true;
  if (tree.nodes().empty()) return walk.process(items[0]);
  struct Entry {
    int ref;
    float enter;
  };
  constexpr int kWidth = RayTree::kWidth;
  thread_local std::vector<Entry> stack;
  if (stack.size() < static_cast<std::size_t>(tree.stackSize()))
    stack.resize(static_cast<std::size_t>(tree.stackSize()));
  Entry* const base = stack.data();
  Entry* top = base;
  const int nx = inv.x < 0, ny = inv.y < 0, nz = inv.z < 0;
  const RayTree::Node* nodes = tree.nodes().data();
#if defined(__SSE2__)
  static_assert(kWidth == 4);
  const __m128 ox = _mm_set1_ps(from.x), oy = _mm_set1_ps(from.y), oz = _mm_set1_ps(from.z);
  const __m128 ix = _mm_set1_ps(inv.x), iy = _mm_set1_ps(inv.y), iz = _mm_set1_ps(inv.z);
#endif
  int ref = 0;
  for (;;) {
    if (ref < 0) {
      if (!walk.process(items[static_cast<std::size_t>(~ref)])) return false;
    } else {
      const RayTree::Node& n = nodes[ref];
      alignas(16) float t[kWidth];
      int hits;
#if defined(__SSE2__)
      const __m128 t0 =
          _mm_max_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[0][nx]), ox), ix),
                                _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[1][ny]), oy), iy)),
                     _mm_max_ps(_mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[2][nz]), oz), iz),
                                _mm_setzero_ps()));
      const __m128 t1 =
          _mm_min_ps(_mm_min_ps(_mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[0][1 - nx]), ox), ix),
                                _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[1][1 - ny]), oy), iy)),
                     _mm_min_ps(_mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bounds[2][1 - nz]), oz), iz),
                                _mm_set1_ps(closest)));
      _mm_store_ps(t, t0);
      hits = _mm_movemask_ps(_mm_cmple_ps(t0, t1));
#else
      hits = 0;
      const int near[3] = {nx, ny, nz};
      for (int k = 0; k < kWidth; ++k) {
        float tmin = 0, tmax = closest;
        for (int a = 0; a < 3; ++a) {
          tmin = std::max(tmin, (n.bounds[a][near[a]][k] - from[a]) * inv[a]);
          tmax = std::min(tmax, (n.bounds[a][1 - near[a]][k] - from[a]) * inv[a]);
        }
        t[k] = tmin;
        hits |= (tmin <= tmax) << k;
      }
#endif
      if (hits) {
        if ((hits & (hits - 1)) == 0) {
          ref = n.child[std::countr_zero(static_cast<unsigned>(hits))];
          continue;
        }
        // Two to four children entered: keep them nearest last (ties in
        // slot order), go on into the nearest.
        Entry found[kWidth];
        int count = 0;
        for (int k = 0; k < kWidth; ++k) {
          if (!(hits >> k & 1)) continue;
          const Entry e{n.child[k], t[k]};
          int at = count++;
          while (at > 0 && found[at - 1].enter <= e.enter) {
            found[at] = found[at - 1];
            --at;
          }
          found[at] = e;
        }
        for (int k = 0; k + 1 < count; ++k) *top++ = found[k];
        ref = found[count - 1].ref;
        continue;
      }
    }
    // Back to the nearest branch left that may still hold something nearer.
    for (;;) {
      if (top == base) return true;
      const Entry e = *--top;
      if (e.enter <= closest) {
        ref = e.ref;
        break;
      }
    }
  }
}

// Fills in what a ray needs of each leaf of a tree just copied for rays.
// Only boxes that lie exactly along the world axes are tested from the copy:
// their frame is then the world's, and the test is bit for bit the one made
// in the box's frame.
void DescribeItems(const PhysicsWorld::Impl& m, RayTree& tree) {
  for (RayTree::Item& it : tree.items()) {
    const auto* o = static_cast<const btCollisionObject*>(it.item);
    it.collider = m.ColliderOf(o, -1);
    it.owner = it.collider ? it.collider->gameObject().id() : ObjectId{};
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& t = o->getWorldTransform();
    for (int a = 0; a < 3; ++a) it.origin[a] = t.getOrigin()[a];
    it.kind = RayTree::Item::kOther;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        t.getBasis() == btMatrix3x3::getIdentity()) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      for (int a = 0; a < 3; ++a) it.half[a] = half[a];
      it.kind = RayTree::Item::kBox;
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      it.half[0] = static_cast<const btSphereShape*>(shape)->getRadius();
      it.kind = RayTree::Item::kSphere;
    }
  }
}

// Casts the ray through every tree; `nearest`, when given, gets the ray
// tree leaf of the result's hit, or null when the hit came from elsewhere.
void CastRay(PhysicsWorld::Impl& m, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb, const QueryFilter& filter,
             const RayTree::Item** nearest = nullptr) {
  m.RefreshQueuedLeaves();
  RayWalk walk(from, to, cb, filter);
  const Vec3 d = V(to - from);
  Vec3 inv;
  for (int a = 0; a < 3; ++a) inv[a] = d[a] == 0 ? BT_LARGE_FLOAT : 1 / d[a];
  const Vec3 f = V(from);
  auto still = [&](int set) -> const RayTree& {
    RayTree& copy = m.rayTrees[set == kSetStatic ? 0 : 1];
    if (!copy.current(m.sets[set])) {
      copy.Build(m.sets[set]);
      DescribeItems(m, copy);
    }
    return copy;
  };
  [&] {
    if (!WalkTree(m.sets[kSetMoving], walk, f, inv)) return;
    if (!WalkRayTree(still(kSetStatic), walk, f, inv)) return;
    if (!filter.triggers) return;
    if (!WalkTree(m.sets[kSetMovingTrigger], walk, f, inv)) return;
    WalkRayTree(still(kSetStaticTrigger), walk, f, inv);
  }();
  if (nearest)
    *nearest = walk.hitItem && walk.hitItem->item == cb.m_collisionObject ? walk.hitItem : nullptr;
}

// Calls f for every collider whose stored bounds overlap `box` and that the
// filter wants.
template <class F>
void ForCandidates(PhysicsWorld::Impl& m, const QueryFilter& filter, const Aabb& box, F&& f) {
  m.RefreshQueuedLeaves();
  for (int s : {kSetMoving, kSetStatic, kSetMovingTrigger, kSetStaticTrigger}) {
    if (!filter.triggers && (s == kSetMovingTrigger || s == kSetStaticTrigger)) break;
    const AabbTree& tree = m.sets[s];
    tree.Query(box, [&](int leaf) {
      const auto* o = static_cast<const btCollisionObject*>(tree.node(leaf).item);
      if (filter.WantsObject(o)) f(const_cast<btCollisionObject*>(o));
    });
  }
}

Aabb BoundsAt(const btCollisionShape& shape, const btTransform& t) {
  btVector3 lo, hi;
  shape.getAabb(t, lo, hi);
  return {V(lo), V(hi)};
}
}  // namespace

namespace {
// A sphere or capsule swept against a triangle mesh. The back end tests
// every triangle whose bounds meet the sweep's with its iterative convex
// cast, which is most of what the player's ground probe and moves cost over
// terrain. A triangle whose plane stays farther than the swept shape's
// reach from every corner of the swept core (the core's ends at the start
// and at the end of the sweep) cannot be touched on the way, while the cast
// reports a hit only within a millimetre of touching; such triangles are
// left out and every other one goes through the same cast as before, so
// the hits are the same.
struct MeshSweep : btTriangleConvexcastCallback {
  Sweep& result;
  const btCollisionObject* object;
  btVector3 corners[4];
  int cornerCount = 0;
  btScalar reach = 0;

  MeshSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, Sweep& cb,
            const btCollisionObject* o, const btTriangleMeshShape& mesh)
      : btTriangleConvexcastCallback(&shape, from, to, o->getWorldTransform(), mesh.getMargin()),
        result(cb),
        object(o) {}

  void processTriangle(btVector3* tri, int part, int index) override {
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const btScalar len = n.length();
    if (len > 1e-12f) {
      n /= len;
      btScalar lo = BT_LARGE_FLOAT, hi = -BT_LARGE_FLOAT;
      for (int k = 0; k < cornerCount; ++k) {
        const btScalar d = n.dot(corners[k] - tri[0]);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
      if (lo > reach || hi < -reach) return;
    }
    btTriangleConvexcastCallback::processTriangle(tri, part, index);
  }

  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int part,
                     int index) override {
    if (fraction > result.m_closestHitFraction) return fraction;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = index;
    btCollisionWorld::LocalConvexResult r(object, &info, normal, point, fraction);
    return result.addSingleResult(r, true);
  }
};

// The sweep of a sphere or capsule against a mesh with the triangles out of
// reach left out; false for any other pair, which the caller hands to the
// back end whole.
bool SweepAgainstMesh(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                      const btCollisionObject* o, Sweep& cb) {
  if (o->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
  btVector3 ends[2];
  int endCount;
  btScalar radius;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      radius = static_cast<const btSphereShape&>(shape).getRadius();
      ends[0] = btVector3(0, 0, 0);
      endCount = 1;
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      radius = capsule.getRadius();
      btVector3 axis(0, 0, 0);
      axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      ends[0] = axis;
      ends[1] = -axis;
      endCount = 2;
      break;
    }
    default:
      return false;
  }
  const auto& mesh = *static_cast<const btBvhTriangleMeshShape*>(o->getCollisionShape());
  const btTransform toMesh = o->getWorldTransform().inverse();
  MeshSweep sweep(shape, from, to, cb, o, mesh);
  sweep.m_hitFraction = cb.m_closestHitFraction;
  sweep.m_allowedPenetration = 0;
  for (int k = 0; k < endCount; ++k) {
    sweep.corners[sweep.cornerCount++] = toMesh * (from * ends[k]);
    sweep.corners[sweep.cornerCount++] = toMesh * (to * ends[k]);
  }
  // The shape's own margin is its radius; a centimetre more than the cast's
  // millimetre keeps the cut well clear of any hit it could report.
  sweep.reach = radius + mesh.getMargin() + 0.01f;
  // The sweep's bounds in the mesh's frame, as the back end takes them.
  btVector3 lo, hi;
  shape.getAabb(btTransform(toMesh.getBasis() * to.getBasis()), lo, hi);
  const_cast<btBvhTriangleMeshShape&>(mesh).performConvexcast(&sweep, toMesh * from.getOrigin(),
                                                              toMesh * to.getOrigin(), lo, hi);
  return true;
}
}  // namespace

namespace physics_detail {
void SweepShape(PhysicsWorld::Impl& m, const btConvexShape& shape, const btTransform& from,
                const btTransform& to, Sweep& cb) {
  const Aabb box = Aabb::Union(BoundsAt(shape, from), BoundsAt(shape, to));
  ForCandidates(m, cb.filter, box, [&](btCollisionObject* o) {
    if (cb.m_closestHitFraction == 0) return;
    if (SweepAgainstMesh(shape, from, to, o, cb)) return;
    btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                        o->getWorldTransform(), cb, 0);
  });
}

void ContactsOf(PhysicsWorld::Impl& m, btCollisionObject& probe, Overlap& cb) {
  ForCandidates(m, cb.filter, BoundsAt(*probe.getCollisionShape(), probe.getWorldTransform()),
                [&](btCollisionObject* o) { m.world.contactPairTest(&probe, o, cb); });
}
}  // namespace physics_detail

namespace {

bool TriggersWanted(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide;
}

RaycastHit MakeHit(const PhysicsWorld::Impl& w, const btCollisionObject* o, int child,
                   const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit h;
  h.collider = w.ColliderOf(o, child);
  h.gameObject = h.collider ? ObjectRef(&h.collider->gameObject()) : ObjectRef();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}
}  // namespace

bool PhysicsWorld::Impl::Accept(const btCollisionObject* o, std::uint32_t mask,
                                bool triggers) const {
  if (!(static_cast<std::uint32_t>(o->getUserIndex2()) & mask)) return false;
  if (!triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;
  return true;
}

// Infinite rays are clipped to the scene's bounds, which keeps the hit
// fractions precise.
float PhysicsWorld::Impl::ClipLength(const Vec3& origin, float maxDistance) const {
  // The bounds of every collider, from the layer's trees (the back end's
  // are current only during its step, and hold no triggers).
  Aabb bounds;
  bool any = false;
  for (const AabbTree& tree : sets)
    if (!tree.empty()) {
      const Aabb& box = tree.node(tree.root()).box;
      bounds = any ? Aabb::Union(bounds, box) : box;
      any = true;
    }
  // The farthest corner: on every axis, the farther of the two faces.
  Vec3 farthest;
  for (int a = 0; a < 3; ++a)
    farthest[a] = std::fabs(bounds.lo[a] - origin[a]) > std::fabs(bounds.hi[a] - origin[a])
                      ? bounds.lo[a]
                      : bounds.hi[a];
  const float far = glm::length(farthest - origin) + 1;
  return std::isfinite(maxDistance) ? std::min(maxDistance, far) : far;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, RaycastHit* hit, float maxDistance,
                           std::uint32_t mask, QueryTriggerInteraction q) {
  Impl& m = *impl_;
  const Vec3 d = SafeNormalize(dir);
  if (d == Vec3(0) || !(maxDistance > 0)) return false;
  m.SyncIfStale();
  const float len = m.ClipLength(origin, maxDistance);
  const btVector3 from = B(origin), to = B(origin + d * len);
  ClosestRay cb(m, from, to, mask, TriggersWanted(q));
  const RayTree::Item* leaf = nullptr;
  CastRay(m, from, to, cb, cb.filter, &leaf);
  if (!cb.hasHit()) return false;
  if (!hit) return true;
  const Vec3 point = V(cb.m_hitPointWorld), normal = glm::normalize(V(cb.m_hitNormalWorld));
  const float distance = cb.m_closestHitFraction * len;
  if (leaf) {
    // The leaf knows its collider: no trip through the back end's records.
    *hit = RaycastHit{};
    hit->collider = leaf->collider;
    hit->gameObject = ObjectRef(leaf->owner);
    hit->point = point;
    hit->normal = normal;
    hit->distance = distance;
  } else {
    *hit = MakeHit(m, cb.m_collisionObject, cb.child, point, normal, distance);
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& dir,
                                                 float maxDistance, std::uint32_t mask,
                                                 QueryTriggerInteraction q) {
  Impl& m = *impl_;
  std::vector<RaycastHit> out;
  const Vec3 d = SafeNormalize(dir);
  if (d == Vec3(0) || !(maxDistance > 0)) return out;
  m.SyncIfStale();
  const float len = m.ClipLength(origin, maxDistance);
  const btVector3 from = B(origin), to = B(origin + d * len);
  AllRays cb(m, from, to, mask, TriggersWanted(q));
  CastRay(m, from, to, cb, cb.filter);
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits)
    out.push_back(MakeHit(m, h.object, h.child, origin + d * (h.fraction * len),
                          glm::normalize(V(h.normal)), h.fraction * len));
  return out;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& dir, RaycastHit* hit,
                              float maxDistance, std::uint32_t mask, QueryTriggerInteraction q) {
  Impl& m = *impl_;
  const Vec3 d = SafeNormalize(dir);
  if (d == Vec3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
  m.SyncIfStale();
  const float len = m.ClipLength(origin, maxDistance);
  btSphereShape sphere(radius);
  const btVector3 from = B(origin), to = B(origin + d * len);
  Sweep cb(m, from, to, mask, TriggersWanted(q));
  SweepShape(m, sphere, btTransform(btQuaternion::getIdentity(), from),
             btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = MakeHit(m, cb.m_hitCollisionObject, cb.child, V(cb.m_hitPointWorld),
                   SafeNormalize(V(cb.m_hitNormalWorld)), cb.m_closestHitFraction * len);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   std::uint32_t mask, QueryTriggerInteraction q) {
  Impl& m = *impl_;
  std::vector<Collider*> out;
  if (!(radius > 0)) return out;
  m.SyncIfStale();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(center)));
  Overlap cb(m, &probe, mask, TriggersWanted(q));
  cb.found = &out;
  ContactsOf(m, probe, cb);
  return out;
}

Vec3 PhysicsWorld::ClosestPoint(const Collider& c, const Vec3& p) {
  const SceneObject& o = c.gameObject();
  const ColliderShape s = c.shape();
  const Vec3 scale = o.lossyScale();
  const Quat rot = o.rotation();
  const Vec3 center = o.position() + rot * (s.center * scale);
  const Vec3 local = glm::inverse(rot) * (p - center);
  Vec3 q = local;
  switch (s.kind) {
    case ColliderShape::Box: {
      const Vec3 half = glm::abs(s.size * scale) * 0.5f;
      q = glm::clamp(local, -half, half);
      break;
    }
    case ColliderShape::Sphere: {
      const float r =
          s.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      if (glm::length(local) > r) q = glm::normalize(local) * r;
      break;
    }
    case ColliderShape::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float r =
          s.radius * std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
      const float half = std::max(s.height * std::fabs(scale[axis]) * 0.5f - r, 0.f);
      Vec3 seg(0);
      seg[axis] = std::clamp(local[axis], -half, half);
      const Vec3 off = local - seg;
      q = glm::length(off) > r ? seg + glm::normalize(off) * r : local;
      break;
    }
    case ColliderShape::Mesh:
      break;
  }
  return center + rot * q;
}

// ---- the game's functions ----
namespace Physics {
namespace {
PhysicsWorld* World() {
  return PhysicsWorld::tryCurrent();
}
}  // namespace

bool Raycast(const Vec3& origin, const Vec3& dir, RaycastHit* hit, float maxDistance,
             std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* w = World();
  return w && w->Raycast(origin, dir, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* w = World();
  return w ? w->RaycastAll(origin, dir, maxDistance, layerMask, triggers)
           : std::vector<RaycastHit>{};
}

bool Linecast(const Vec3& from, const Vec3& to, RaycastHit* hit, std::uint32_t layerMask,
              QueryTriggerInteraction triggers) {
  const float len = glm::length(to - from);
  return len > 0 && Raycast(from, to - from, hit, len, layerMask, triggers);
}

bool SphereCast(const Vec3& origin, float radius, const Vec3& dir, RaycastHit* hit,
                float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* w = World();
  return w && w->SphereCast(origin, radius, dir, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
  auto* w = World();
  return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers) {
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void SyncTransforms() {
  if (auto* w = World()) w->SyncTransforms();
}
Vec3 gravity() {
  auto* w = World();
  return w ? w->gravity() : Vec3(0, -9.81f, 0);
}
void SetGravity(const Vec3& g) {
  if (auto* w = World()) w->SetGravity(g);
}
}  // namespace Physics

}  // namespace zarn
