#pragma once
// The filter of what a query looks at, and the sweep and contact callbacks
// built on it, shared by the scene queries and the character mover of this
// folder.
#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsWorldImpl.h"

namespace zarn::physics_detail {

inline constexpr float kEpsilon = 1e-6f;

inline Vec3 SafeNormalize(const Vec3& v) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : Vec3(0);
}

// What a query looks at: colliders on the mask's layers, triggers only when
// asked for, never `self`; with `owner` set (the mover) only solids, and
// none of the owner's own colliders or its children's.
struct QueryFilter {
  const PhysicsWorld::Impl& world;
  std::uint32_t mask;
  bool triggers;
  const btCollisionObject* self = nullptr;
  const SceneObject* owner = nullptr;

  [[nodiscard]] bool Wants(const btBroadphaseProxy* proxy) const {
    return WantsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  [[nodiscard]] bool WantsObject(const btCollisionObject* o) const {
    if (o == self || !world.Accept(o, mask, triggers)) return false;
    if (owner) {
      if (!(o->getUserIndex3() & kSolid)) return false;
      for (const SceneObject* s = world.OwnerOf(o); s; s = s->parentObject())
        if (s == owner) return false;
    }
    return true;
  }
};

// A swept shape's first hit.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  QueryFilter filter;
  btVector3 dir;
  int child = -1;
  Sweep(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, std::uint32_t m,
        bool t)
      : ClosestConvexResultCallback(from, to), filter{w, m, t}, dir(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching a surface while moving away from it or along it is no hit.
    if (n.dot(dir) >= -1e-5f * dir.length()) return m_closestHitFraction;
    const btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return f;
  }
};

// Everything a probe overlaps, and the deepest push out of the solids (for
// the mover).
struct Overlap : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  std::vector<Collider*>* found = nullptr;
  btVector3 push{0, 0, 0};
  btScalar depth = 0;
  Overlap(const PhysicsWorld::Impl& w, const btCollisionObject* probe, std::uint32_t m, bool t)
      : filter{w, m, t, probe} {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    const bool probeIs0 = w0->getCollisionObject() == filter.self;
    const btCollisionObject* other = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    if (found) {
      Collider* c = filter.world.ColliderOf(other, probeIs0 ? i1 : i0);
      if (c && std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
    }
    const btScalar d = -cp.getDistance();
    if (d > depth) {
      depth = d;
      push = (probeIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * d;
    }
    return 0;
  }
};

// The back end's sweep and contact tests over the layer's own trees, whose
// bounds are current between steps (the back end's broad phase brings
// moving things up to date only in its own step). Defined in
// PhysicsQueries.cpp.
void SweepShape(PhysicsWorld::Impl& m, const btConvexShape& shape, const btTransform& from,
                const btTransform& to, Sweep& cb);
void ContactsOf(PhysicsWorld::Impl& m, btCollisionObject& probe, Overlap& cb);

}  // namespace zarn::physics_detail
