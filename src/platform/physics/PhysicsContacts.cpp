// Which colliders touch after a step, as the difference to the step before,
// and the trigger and collision callbacks that follow from it.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

namespace {
// A new pair must really touch; a known pair lasts while the back end keeps
// any contact point, so resting bodies do not flicker in and out.
constexpr float kTouchDistance = 0.001f;

// Whether two boxes interpenetrate: the separating-axis test over the 15
// candidate axes, stopping at the first that separates them. Faces that only
// touch count as apart.
bool BoxesOverlap(const btBoxShape& sa, const btTransform& ta, const btBoxShape& sb,
                  const btTransform& tb) {
  const btVector3 ha = sa.getHalfExtentsWithMargin(), hb = sb.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 a[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
  const btVector3 b[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  auto separates = [&](const btVector3& axis) {
    if (axis.length2() < 1e-10f) return false;
    btScalar r = 0;
    for (int i = 0; i < 3; ++i)
      r += ha[i] * std::fabs(a[i].dot(axis)) + hb[i] * std::fabs(b[i].dot(axis));
    return std::fabs(d.dot(axis)) >= r;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(a[i]) || separates(b[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(a[i].cross(b[j]))) return false;
  return true;
}

// Whether a box (half extents `h`, centred at the origin, axis-aligned)
// and a triangle interpenetrate: the separating-axis test over the box's
// three faces, the triangle's normal and the nine edge-against-axis
// crossings. Touching counts as apart, as for two boxes.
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

// Visits the mesh's triangles near the box, in the mesh's frame, until one
// overlaps it.
struct BoxAgainstTriangles : btTriangleCallback {
  btTransform toBox;  // mesh frame to the box's frame
  btVector3 half;
  bool hit = false;
  void processTriangle(btVector3* t, int /*part*/, int /*index*/) override {
    if (hit) return;
    hit = BoxTriangleOverlap(half, toBox(t[0]), toBox(t[1]), toBox(t[2]));
  }
};

bool BoxMeshOverlap(const btBoxShape& box, const btTransform& boxPose,
                    const btBvhTriangleMeshShape& mesh, const btTransform& meshPose) {
  BoxAgainstTriangles visit;
  visit.half = box.getHalfExtentsWithMargin();
  const btTransform boxInMesh = meshPose.inverseTimes(boxPose);
  visit.toBox = boxInMesh.inverse();
  // The box's bounds in the mesh's frame pick the triangles worth testing.
  const btMatrix3x3 abs = boxInMesh.getBasis().absolute();
  const btVector3 extent(abs[0].dot(visit.half), abs[1].dot(visit.half), abs[2].dot(visit.half));
  const btVector3 lo = boxInMesh.getOrigin() - extent, hi = boxInMesh.getOrigin() + extent;
  mesh.processAllTriangles(&visit, lo, hi);
  return visit.hit;
}

// A trigger pair the collision pass decides by an exact test instead of a
// contact manifold: two boxes, or a box and a triangle mesh.
enum class ExactPair { None, BoxBox, BoxMesh, MeshBox };

ExactPair ExactPairOf(const btCollisionShape& s0, const btCollisionShape& s1) {
  const int t0 = s0.getShapeType(), t1 = s1.getShapeType();
  if (t0 == BOX_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE) return ExactPair::BoxBox;
  if (t0 == BOX_SHAPE_PROXYTYPE && t1 == TRIANGLE_MESH_SHAPE_PROXYTYPE) return ExactPair::BoxMesh;
  if (t0 == TRIANGLE_MESH_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE) return ExactPair::MeshBox;
  return ExactPair::None;
}

// The world whose collision pass is running, for the near callback.
PhysicsWorld::Impl* gDetecting = nullptr;
bool gRecordTriggers = false;
}  // namespace

namespace physics_detail {
// Trigger pairs report only whether they touch, so two boxes, or a box and a
// triangle mesh, need no contact manifold: an exact overlap test decides them. Everything else goes
// through the back end as usual.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                        btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  const ExactPair exact = trigger ? ExactPairOf(*s0, *s1) : ExactPair::None;
  if (!gDetecting || exact == ExactPair::None) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) {
    // The pair was tested the general way before (a shape changed): drop
    // its manifold, which would otherwise keep reporting old contacts.
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  // The pass inside the simulation step has no use for trigger pairs; the
  // one after it reports them.
  if (!gRecordTriggers || !dispatcher.needsCollision(o0, o1)) return;
  bool overlap = false;
  switch (exact) {
    case ExactPair::BoxBox:
      overlap = BoxesOverlap(*static_cast<const btBoxShape*>(s0), o0->getWorldTransform(),
                             *static_cast<const btBoxShape*>(s1), o1->getWorldTransform());
      break;
    case ExactPair::BoxMesh:
      overlap =
          BoxMeshOverlap(*static_cast<const btBoxShape*>(s0), o0->getWorldTransform(),
                         *static_cast<const btBvhTriangleMeshShape*>(s1), o1->getWorldTransform());
      break;
    case ExactPair::MeshBox:
      overlap =
          BoxMeshOverlap(*static_cast<const btBoxShape*>(s1), o1->getWorldTransform(),
                         *static_cast<const btBvhTriangleMeshShape*>(s0), o0->getWorldTransform());
      break;
    case ExactPair::None:
      break;
  }
  if (!overlap) return;
  Collider* c0 = gDetecting->ColliderOf(o0, -1);
  Collider* c1 = gDetecting->ColliderOf(o1, -1);
  if (!c0 || !c1 || c0 == c1) return;
  if (c1 < c0) std::swap(c0, c1);
  gDetecting->boxTriggerTouches.push_back({c0, c1, true, -1, nullptr});
}
}  // namespace physics_detail

void PhysicsWorld::Impl::StepAndDetect(float dt) {
  gDetecting = this;
  world.stepSimulation(dt, 0);
  // Contacts as the bodies stand after the step, so that a landing is
  // reported where the body came to rest rather than one step early or late.
  boxTriggerTouches.clear();
  gRecordTriggers = true;
  world.performDiscreteCollisionDetection();
  gRecordTriggers = false;
  gDetecting = nullptr;
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  const int idx = o->getUserIndex();
  if (idx >= 0) return proxies[idx].collider;
  const Body& b = bodies[-1 - idx];
  if (b.children.empty()) return nullptr;
  const std::size_t child =
      childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.children.size()
          ? static_cast<std::size_t>(childIndex)
          : 0;
  return proxies[b.children[child]].collider;
}

SceneObject* PhysicsWorld::Impl::OwnerOf(const btCollisionObject* o) const {
  const int idx = o->getUserIndex();
  if (idx >= 0) return proxies[idx].object;
  return bodies[-1 - idx].object;
}

void PhysicsWorld::Impl::CollectPairs() {
  scratch.assign(boxTriggerTouches.begin(), boxTriggerTouches.end());
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    for (int j = 0; j < contacts; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Collider* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c1 < c0) std::swap(c0, c1);
      scratch.push_back({c0, c1, trigger, pt.getDistance(), m});
    }
  }
  std::sort(scratch.begin(), scratch.end());
  // Merge duplicates, keeping the closest distance.
  std::size_t k = 0;
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    if (k > 0 && scratch[k - 1].a == scratch[i].a && scratch[k - 1].b == scratch[i].b) {
      scratch[k - 1].minDistance = std::min(scratch[k - 1].minDistance, scratch[i].minDistance);
      continue;
    }
    scratch[k++] = scratch[i];
  }
  scratch.resize(k);

  // Diff against the pairs of the previous step.
  std::size_t a = 0, b = 0;
  std::size_t keep = 0;
  auto makeEvent = [&](Event::Kind kind, const PairKey& key) {
    Event e{kind, Ref<Collider>(key.a), Ref<Collider>(key.b), {}};
    if (kind == Event::CollisionEnter) {
      const btPersistentManifold* m = key.manifold;
      const bool aIsBody0 = m->getNumContacts() > 0 &&
                            ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) == key.a;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        const Vec3 normal = V(pt.m_normalWorldOnB) * (aIsBody0 ? 1.f : -1.f);
        const Vec3 point = (V(pt.getPositionWorldOnA()) + V(pt.getPositionWorldOnB())) * 0.5f;
        e.contacts.push_back({point, normal, pt.getDistance()});
      }
    }
    events.push_back(std::move(e));
  };
  while (a < scratch.size() || b < pairs.size()) {
    if (b == pairs.size() || (a < scratch.size() && scratch[a] < pairs[b])) {
      if (scratch[a].minDistance <= kTouchDistance) {
        makeEvent(scratch[a].trigger ? Event::TriggerEnter : Event::CollisionEnter, scratch[a]);
        scratch[keep++] = scratch[a];
      }
      ++a;
    } else if (a == scratch.size() || pairs[b] < scratch[a]) {
      if (pairs[b].trigger) makeEvent(Event::TriggerExit, pairs[b]);
      ++b;
    } else {
      scratch[keep++] = scratch[a];
      ++a;
      ++b;
    }
  }
  scratch.resize(keep);
  std::sort(scratch.begin(), scratch.end());
  pairs.swap(scratch);
}

void PhysicsWorld::Impl::DeliverTrigger(bool enter, Collider& self, Collider& other) {
  SceneObject& o = self.gameObject();
  if (!o.isLive() || !o.activeInHierarchy()) return;
  // The components as they stand now, on a stack shared by nested
  // deliveries (a callback that removes a collider reports its exits at
  // once), so a frame's callbacks reuse one buffer instead of each making one.
  const std::size_t base = callees.size();
  for (const auto& c : o.components()) callees.push_back(c.get());
  const std::size_t end = callees.size();
  Engine& engine = Engine::current();
  for (std::size_t i = base; i < end; ++i) {
    Component* c = callees[i];
    engine.Guard(*c, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
      if (enter)
        c->OnTriggerEnter(other);
      else
        c->OnTriggerExit(other);
    });
  }
  callees.resize(base);
}

void PhysicsWorld::Impl::DeliverCollision(Collider& self, Collider& other,
                                          const std::vector<ContactPoint>& contacts, bool flip) {
  SceneObject& o = self.gameObject();
  if (!o.isLive() || !o.activeInHierarchy()) return;
  Collision col;
  col.gameObject = ObjectRef(&other.gameObject());
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.contacts = contacts;
  if (flip)
    for (auto& c : col.contacts) c.normal = -c.normal;
  const Rigidbody* mine = self.attachedRigidbody();
  col.relativeVelocity =
      (col.rigidbody ? col.rigidbody->velocity : Vec3(0)) - (mine ? mine->velocity : Vec3(0));
  const std::size_t base = callees.size();
  for (const auto& c : o.components()) callees.push_back(c.get());
  const std::size_t end = callees.size();
  Engine& engine = Engine::current();
  for (std::size_t i = base; i < end; ++i) {
    Component* c = callees[i];
    engine.Guard(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
  }
  callees.resize(base);
}

void PhysicsWorld::Impl::Deliver() {
  if (events.empty()) return;
  delivering.swap(events);
  for (Event& e : delivering) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    switch (e.kind) {
      case Event::TriggerEnter:
      case Event::TriggerExit: {
        const bool enter = e.kind == Event::TriggerEnter;
        DeliverTrigger(enter, *a, *b);
        DeliverTrigger(enter, *b, *a);
        break;
      }
      case Event::CollisionEnter:
        DeliverCollision(*a, *b, e.contacts, false);
        DeliverCollision(*b, *a, e.contacts, true);
        break;
    }
  }
  delivering.clear();
  if (events.empty()) events.swap(delivering);
}

}  // namespace zarn
