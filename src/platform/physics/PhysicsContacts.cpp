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
}  // namespace

void PhysicsWorld::Impl::StepAndDetect(float dt) {
  // Without a simulated body the back end's step has nothing to move or
  // report. It still runs while it holds contacts: the step is what lets go
  // of those a body removed since left behind.
  if (dynamicBodies > 0 || dispatcher.getNumManifolds() > 0) {
    world.stepSimulation(dt, 0);
  } else {
    // What the step would have kept of a kinematic body: where it stands,
    // for the velocity it shows a simulated body that appears later.
    for (Body& b : bodies)
      if (b.rb && b.body && b.inWorld && b.kinematic)
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  }
  FindTriggerTouches();
  // Contacts as the bodies stand after the step, so that a landing is
  // reported where the body came to rest rather than one step early or late.
  // Without a simulated body there is no contact to find.
  if (dynamicBodies > 0) world.performDiscreteCollisionDetection();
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
  // Trigger pairs were told by the trigger pass (PhysicsTriggers.cpp); the
  // back end's manifolds hold the contacts of solids.
  scratch.clear();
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
  // Every report of the step in the order of its pair.
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    const Collider *xa = x.a.get(), *ya = y.a.get();
    return xa != ya ? std::less<>()(xa, ya) : std::less<>()(x.b.get(), y.b.get());
  });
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
