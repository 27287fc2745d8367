// The physics service's face: colliders and bodies coming and going, the
// fixed step, and the commands scripts give bodies. The work is done in
// PhysicsBuild.cpp (back-end objects), PhysicsSync.cpp (transforms in and
// poses out) and PhysicsContacts.cpp (pairs and their callbacks).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

namespace {
const bool kRegistered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<PhysicsWorld>()); });
}  // namespace

PhysicsWorld::Impl::Impl() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Sleeping and static objects keep their bounds until we move them.
  world.setForceUpdateAllAabbs(false);
  // Room for a busy frame's pairs and callbacks from the start, so that the
  // first frames that reach a new high do not each grow the buffers.
  constexpr std::size_t kRoom = 256;
  pairs.reserve(kRoom);
  scratch.reserve(kRoom);
  doubts.reserve(kRoom);
  triggerPairs.reserve(kRoom);
  moved.reserve(kRoom);
  leafQueue.reserve(kRoom);
  events.reserve(kRoom);
  delivering.reserve(kRoom);
  callees.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  for (auto& p : proxies)
    if (p.standalone && p.standalone->getBroadphaseHandle())
      world.removeCollisionObject(p.standalone.get());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::tryCurrent() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<PhysicsWorld>() : nullptr;
}

// ---- registration ----
void PhysicsWorld::AddCollider(Collider& c) {
  Impl& m = *impl_;
  if (c.proxy_ >= 0) return;
  const int slot = m.proxies.Add();
  Proxy& p = m.proxies[slot];
  p.collider = &c;
  p.object = &c.gameObject();
  p.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
  c.proxy_ = slot;
  m.pending.push_back(slot);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Impl& m = *impl_;
  const int slot = c.proxy_;
  if (slot < 0) return;
  // Pairs end now: the collider may be on its way out of the scene.
  std::erase_if(m.pairs, [&](const PairKey& k) { return k.a == &c || k.b == &c; });
  std::vector<Collider*> exits;
  m.reported.ForEach([&](Collider* a, Collider* b) {
    if (a == &c || b == &c) exits.push_back(a == &c ? b : a);
  });
  for (Collider* other : exits)
    m.reported.Erase(std::min(other, &c, std::less<>()), std::max(other, &c, std::less<>()));
  // In the order of the pairs, as every report goes.
  std::sort(exits.begin(), exits.end(), std::less<>());
  // Its told pairs have ended here, so its leaf's pairs need no doubts.
  m.Unbuild(slot, true);
  m.proxies.Remove(slot);
  c.proxy_ = -1;
  std::erase(m.pending, slot);

  if (exits.empty()) return;
  const Scene* scene = c.gameObject().scene();
  if (std::find(m.unloading.begin(), m.unloading.end(), scene) != m.unloading.end()) return;
  // A collider switched off by itself still tells its own object; one whose
  // object is going inactive or away only tells the others.
  const bool ownSideToo = !c.enabled() && c.gameObject().activeInHierarchy();
  for (Collider* other : exits) {
    m.DeliverTrigger(false, *other, c);
    if (ownSideToo) m.DeliverTrigger(false, c, *other);
  }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& m = *impl_;
  if (rb.body_ >= 0) return;
  const int slot = m.bodies.Add();
  Body& b = m.bodies[slot];
  b.rb = &rb;
  b.object = &rb.gameObject();
  rb.body_ = slot;
  m.bodiesDirty = true;
  m.RefreshSubtree(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  Impl& m = *impl_;
  const int slot = rb.body_;
  if (slot < 0) return;
  Body& b = m.bodies[slot];
  if (b.body && b.inWorld) m.world.removeRigidBody(b.body.get());
  m.DropLeaf(b.leaf);
  for (int child : b.children) {
    Proxy& p = m.proxies[child];
    p.body = -1;
    p.built = false;
    m.pending.push_back(child);
  }
  m.bodies.Remove(slot);
  rb.body_ = -1;
  m.RefreshSubtree(rb.gameObject());
}

void PhysicsWorld::RefreshObject(SceneObject& o) {
  impl_->RefreshSubtree(o);
}

void PhysicsWorld::OnFrameStart() {
  impl_->unloading.clear();
}

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& m = *impl_;
  m.Sync(dt, true);
  m.StepAndDetect(dt);
  m.WriteBack();
  m.syncedFrame = Engine::current().time().frameCount;
  m.CollectPairs();
  m.Deliver();
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
  impl_->unloading.push_back(&scene);
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync(impl_->lastDt);
}

Vec3 PhysicsWorld::gravity() const {
  return V(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->world.setGravity(B(g));
  for (Body& b : impl_->bodies)
    if (b.body && !b.kinematic && b.rb->useGravity) {
      b.body->setGravity(B(g));
      b.body->activate(true);
    }
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  for (const Proxy& p : impl_->proxies) s.colliders += p.collider ? 1 : 0;
  for (const Body& b : impl_->bodies) s.bodies += b.rb ? 1 : 0;
  s.contactPairs = static_cast<int>(impl_->pairs.size());
  s.triggerPairs = static_cast<int>(impl_->reported.size());
  return s;
}

// ---- bodies ----
void PhysicsWorld::AddForce(Rigidbody& rb, const Vec3& force, const Vec3* at, ForceMode mode) {
  if (rb.body_ < 0) return;
  impl_->bodies[rb.body_].forces.push_back({force, at ? *at : Vec3(0), at != nullptr, false, mode});
}

void PhysicsWorld::AddTorque(Rigidbody& rb, const Vec3& torque, ForceMode mode) {
  if (rb.body_ < 0) return;
  impl_->bodies[rb.body_].forces.push_back({torque, Vec3(0), false, true, mode});
}

void PhysicsWorld::MoveBody(Rigidbody& rb, const Vec3* position, const Quat* rotation) {
  if (rb.body_ < 0) return;
  Body& b = impl_->bodies[rb.body_];
  if (position) {
    b.movePos = true;
    b.targetPos = *position;
  }
  if (rotation) {
    b.moveRot = true;
    b.targetRot = *rotation;
  }
}

void PhysicsWorld::SetSleeping(Rigidbody& rb, bool sleep) {
  if (rb.body_ < 0) return;
  impl_->bodies[rb.body_].sleepRequest = sleep ? 1 : 2;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  if (rb.body_ < 0) return false;
  const Body& b = impl_->bodies[rb.body_];
  return b.body && b.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace zarn
