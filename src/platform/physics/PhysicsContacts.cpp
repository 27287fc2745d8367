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

// The world whose collision pass is running, for the near callback.
PhysicsWorld::Impl* gDetecting = nullptr;
bool gRecordTriggers = false;
}  // namespace

namespace physics_detail {
// Trigger pairs report only whether they touch, so two boxes need no contact
// manifold: an exact overlap test decides them. Everything else goes through
// the back end as usual.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                        btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  if (!gDetecting || !trigger || s0->getShapeType() != BOX_SHAPE_PROXYTYPE ||
      s1->getShapeType() != BOX_SHAPE_PROXYTYPE) {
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
  if (!BoxesOverlap(*static_cast<const btBoxShape*>(s0), o0->getWorldTransform(),
                    *static_cast<const btBoxShape*>(s1), o1->getWorldTransform()))
    return;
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
  std::vector<Component*> comps;
  comps.reserve(o.components().size());
  for (const auto& c : o.components()) comps.push_back(c.get());
  Engine& engine = Engine::current();
  for (Component* c : comps)
    engine.Guard(*c, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
      if (enter)
        c->OnTriggerEnter(other);
      else
        c->OnTriggerExit(other);
    });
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
  std::vector<Component*> comps;
  for (const auto& c : o.components()) comps.push_back(c.get());
  Engine& engine = Engine::current();
  for (Component* c : comps)
    engine.Guard(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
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
