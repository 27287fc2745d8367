#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

namespace physics_detail {
int MaskOf(int category) {
  switch (category) {
    case kStatic:
      return kDynamic | kTriggerMoving;
    case kDynamic:
      return kStatic | kDynamic | kKinematic | kTriggerStatic | kTriggerMoving;
    case kKinematic:
      return kDynamic | kTriggerStatic | kTriggerMoving;
    case kTriggerStatic:
      return kDynamic | kKinematic | kTriggerMoving;
    default:
      return kStatic | kDynamic | kKinematic | kTriggerStatic | kTriggerMoving;
  }
}
}  // namespace physics_detail

namespace {
const bool kRegistered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<PhysicsWorld>()); });

// A new pair must really touch; a known pair lasts while the back end keeps
// any contact point, so resting bodies do not flicker in and out.
constexpr float kTouchDistance = 0.001f;

float AbsMax(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

btTransform PoseOf(const SceneObject& o) {
  return btTransform(BQ(o.rotation()), B(o.position()));
}

// Unity-style drag (a fraction of velocity lost per second, linearised) as the
// back end's per-second damping factor for the current step length.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale,
                                            std::unique_ptr<btTriangleMesh>& mesh,
                                            const SceneObject& owner) {
  switch (s.kind) {
    case ColliderShape::Box: {
      const Vec3 half = glm::abs(s.size * scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(B(glm::max(half, Vec3(1e-4f))));
      const float minHalf = std::min({half.x, half.y, half.z});
      box->setMargin(std::clamp(minHalf * 0.5f, 1e-4f, 0.04f));
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(
          std::max(1e-4f, s.radius * std::max(AbsMax(scale.x, scale.y), std::fabs(scale.z))));
    case ColliderShape::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float axial = std::fabs(scale[axis]);
      const float radial = AbsMax(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = std::max(1e-4f, s.radius * radial);
      const float h = std::max(s.height * axial, 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h - 2 * r);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h - 2 * r);
      return std::make_unique<btCapsuleShape>(r, h - 2 * r);
    }
    case ColliderShape::Mesh: {
      mesh = std::make_unique<btTriangleMesh>();
      const auto& v = *s.vertices;
      const auto& t = *s.triangles;
      bool reported = false;
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], b = t[i + 1], c = t[i + 2];
        const int n = static_cast<int>(v.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
          if (!reported)
            log::Error(owner.path() + ":MeshCollider triangles: index outside the " +
                       std::to_string(n) + " vertices; those triangles are left out");
          reported = true;
          continue;
        }
        mesh->addTriangle(B(v[static_cast<std::size_t>(a)] * scale),
                          B(v[static_cast<std::size_t>(b)] * scale),
                          B(v[static_cast<std::size_t>(c)] * scale));
      }
      if (mesh->getNumTriangles() == 0) {
        mesh.reset();
        return std::make_unique<btEmptyShape>();
      }
      return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
  }
  return std::make_unique<btEmptyShape>();
}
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
}  // namespace

// ---------------------------------------------------------------------------
PhysicsWorld::Impl::Impl() {
  dispatcher.setNearCallback(NearCallback);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Sleeping and static objects keep their bounds until we move them.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  for (auto& p : proxies)
    if (p.standalone) world.removeCollisionObject(p.standalone.get());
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
  int slot;
  if (!m.freeProxies.empty()) {
    slot = m.freeProxies.back();
    m.freeProxies.pop_back();
  } else {
    slot = static_cast<int>(m.proxies.size());
    m.proxies.emplace_back();
  }
  Proxy& p = m.proxies[static_cast<std::size_t>(slot)];
  p = Proxy{};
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
  std::vector<Collider*> exits;
  auto& pairs = m.pairs;
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [&](const PairKey& k) {
                               if (k.a != &c && k.b != &c) return false;
                               if (k.trigger) exits.push_back(k.a == &c ? k.b : k.a);
                               return true;
                             }),
              pairs.end());
  m.Unbuild(slot);
  m.proxies[static_cast<std::size_t>(slot)] = Proxy{};
  m.freeProxies.push_back(slot);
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
  int slot;
  if (!m.freeBodies.empty()) {
    slot = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    slot = static_cast<int>(m.bodies.size());
    m.bodies.emplace_back();
  }
  Body& b = m.bodies[static_cast<std::size_t>(slot)];
  b = Body{};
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
  Body& b = m.bodies[static_cast<std::size_t>(slot)];
  if (b.body && b.inWorld) m.world.removeRigidBody(b.body.get());
  for (int child : b.children) {
    Proxy& p = m.proxies[static_cast<std::size_t>(child)];
    p.body = -1;
    p.built = false;
    m.pending.push_back(child);
  }
  b = Body{};
  m.freeBodies.push_back(slot);
  rb.body_ = -1;
  m.RefreshSubtree(rb.gameObject());
}

void PhysicsWorld::Impl::RefreshSubtree(SceneObject& o) {
  for (Collider* c : o.GetComponentsInChildren<Collider>(true))
    if (c->proxy_ >= 0) {
      Unbuild(c->proxy_);
      pending.push_back(c->proxy_);
    }
}

bool PhysicsWorld::Impl::ObjectMoves(const SceneObject& o) const {
  if (BodyFor(o)) return true;
  for (const SceneObject* s = &o; s; s = s->parentObject())
    for (const auto& c : s->components())
      if (dynamic_cast<const MovesItsObject*>(c.get()) ||
          (s == &o && dynamic_cast<const CharacterController*>(c.get())))
        return true;
  return false;
}

Rigidbody* PhysicsWorld::Impl::BodyFor(const SceneObject& o) const {
  for (const SceneObject* s = &o; s; s = s->parentObject())
    if (auto* rb = s->GetComponent<Rigidbody>(); rb && rb->body_ >= 0) return rb;
  return nullptr;
}

void PhysicsWorld::RefreshObject(SceneObject& o) {
  impl_->RefreshSubtree(o);
}

// ---- building ----
void PhysicsWorld::Impl::Build(int slot) {
  Proxy& p = proxies[static_cast<std::size_t>(slot)];
  if (!p.collider || p.built) return;
  Collider& c = *p.collider;
  SceneObject& o = *p.object;
  p.desc = c.shape();
  p.trigger = !p.isController && c.isTrigger;
  p.scale = o.lossyScale();
  p.layer = o.layer();
  p.tfVersion = o.transformVersion();
  p.shape = MakeShape(p.desc, p.scale, p.mesh, o);
  p.offset = btTransform(btQuaternion::getIdentity(), B(p.desc.center * p.scale));
  p.built = true;

  Rigidbody* rb = p.isController || p.trigger ? nullptr : BodyFor(o);
  if (rb) {
    p.body = rb->body_;
    Body& b = bodies[static_cast<std::size_t>(p.body)];
    b.children.push_back(slot);
    b.dirty = true;
    bodiesDirty = true;
    return;
  }
  const bool moves = p.isController || ObjectMoves(o);
  p.category =
      p.trigger ? (moves ? kTriggerMoving : kTriggerStatic) : (moves ? kKinematic : kStatic);
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(p.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (moves) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setUserIndex(slot);
  obj->setUserIndex2(static_cast<int>(1u << p.layer));
  obj->setUserIndex3(p.category);
  if (moves)
    obj->forceActivationState(DISABLE_DEACTIVATION);
  else
    obj->forceActivationState(ISLAND_SLEEPING);
  p.standalone = std::move(obj);
  PlaceStandalone(p);
  world.addCollisionObject(p.standalone.get(), p.category, MaskOf(p.category));
}

void PhysicsWorld::Impl::PlaceStandalone(Proxy& p) {
  const SceneObject& o = *p.object;
  btTransform t = p.isController
                      ? btTransform(btQuaternion::getIdentity(),
                                    B(o.position() + o.rotation() * (p.desc.center * p.scale)))
                      : PoseOf(o) * p.offset;
  p.standalone->setWorldTransform(t);
  p.standalone->setInterpolationWorldTransform(t);
  if (p.standalone->getBroadphaseHandle()) world.updateSingleAabb(p.standalone.get());
}

void PhysicsWorld::Impl::Unbuild(int slot) {
  Proxy& p = proxies[static_cast<std::size_t>(slot)];
  if (!p.built) return;
  if (p.standalone) {
    world.removeCollisionObject(p.standalone.get());
    p.standalone.reset();
  }
  if (p.body >= 0) {
    Body& b = bodies[static_cast<std::size_t>(p.body)];
    std::erase(b.children, slot);
    const int bodySlot = p.body;
    p.body = -1;
    RebuildBody(bodySlot);  // at once: the compound still points at this shape
  }
  p.shape.reset();
  p.mesh.reset();
  p.built = false;
}

void PhysicsWorld::Impl::RebuildBody(int slot) {
  Body& b = bodies[static_cast<std::size_t>(slot)];
  if (!b.rb) return;
  Rigidbody& rb = *b.rb;
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
  auto compound = std::make_unique<btCompoundShape>(b.children.size() > 8);
  const btTransform bodyPose = PoseOf(*b.object);
  const btTransform toBody = bodyPose.inverse();
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    Proxy& p = proxies[static_cast<std::size_t>(b.children[i])];
    const btTransform local =
        p.object == b.object ? p.offset : toBody * PoseOf(*p.object) * p.offset;
    compound->addChildShape(local, p.shape.get());
    p.child = static_cast<int>(i);
  }
  btCollisionShape* shape = compound.get();
  if (b.children.size() == 1) {
    const btTransform& local = compound->getChildTransform(0);
    if (local.getOrigin().length2() < 1e-12f && local.getRotation().w() > 0.999999f)
      shape = compound->getChildShape(0);
  }
  b.kinematic = rb.isKinematic;
  const float mass = b.kinematic ? 0.f : std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (compound->getNumChildShapes() > 0)
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.4f * mass);
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
  }
  b.shape = shape;
  b.compound = std::move(compound);
  btRigidBody& body = *b.body;
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  body.setUserIndex(-1 - slot);
  body.setUserIndex2(static_cast<int>(1u << b.object->layer()));
  const int category = b.kinematic ? kKinematic : kDynamic;
  body.setUserIndex3(category);
  if (b.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(ACTIVE_TAG);
    body.setLinearVelocity(B(rb.velocity));
    body.setAngularVelocity(B(rb.angularVelocity));
  }
  world.addRigidBody(&body, category, MaskOf(category));
  b.inWorld = true;
  b.mass = mass;
  b.tfVersion = b.object->transformVersion();
  b.writtenVelocity = rb.velocity;
  b.writtenAngular = rb.angularVelocity;
  b.constraints = -1;  // force the parameters in again
  ApplyBodyParams(b, lastDt);
  b.dirty = false;
}

void PhysicsWorld::Impl::ApplyBodyParams(Body& b, float dt) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (!b.kinematic && rb.mass != b.mass && rb.mass > 0) {
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia = btVector3(1, 1, 1) * (0.4f * mass);
    if (b.compound->getNumChildShapes() > 0) b.shape->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    b.mass = rb.mass;
  }
  body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
  if (rb.useGravity && !b.kinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  const int c = rb.constraints;
  body.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0.f : 1.f,
                                 c & RigidbodyConstraints::FreezePositionY ? 0.f : 1.f,
                                 c & RigidbodyConstraints::FreezePositionZ ? 0.f : 1.f));
  body.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0.f : 1.f,
                                  c & RigidbodyConstraints::FreezeRotationY ? 0.f : 1.f,
                                  c & RigidbodyConstraints::FreezeRotationZ ? 0.f : 1.f));
  if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete) {
    btVector3 center;
    btScalar radius = 0.5f;
    b.shape->getBoundingSphere(center, radius);
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.useGravity = rb.useGravity;
  b.constraints = rb.constraints;
  b.ccd = rb.collisionDetectionMode;
}

void PhysicsWorld::Impl::BuildPending() {
  if (!pending.empty()) {
    std::vector<int> batch;
    batch.swap(pending);
    for (int slot : batch) Build(slot);
    batch.clear();
    if (pending.empty()) pending.swap(batch);  // keep the capacity
  }
  if (bodiesDirty) {
    bodiesDirty = false;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].rb && (bodies[i].dirty || !bodies[i].body)) RebuildBody(static_cast<int>(i));
  }
}

// ---- the step ----
void PhysicsWorld::Impl::Sync(float dt) {
  BuildPending();
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    Proxy& p = proxies[i];
    if (!p.built) continue;
    SceneObject& o = *p.object;
    const bool trigger = !p.isController && p.collider->isTrigger;
    if (trigger != p.trigger || p.collider->shape() != p.desc) {
      Unbuild(static_cast<int>(i));
      Build(static_cast<int>(i));
      continue;
    }
    const std::uint64_t v = o.transformVersion();
    if (v != p.tfVersion) {
      if (o.lossyScale() != p.scale) {
        Unbuild(static_cast<int>(i));
        Build(static_cast<int>(i));
        continue;
      }
      p.tfVersion = v;
      if (p.standalone) {
        PlaceStandalone(p);
      } else if (p.body >= 0) {
        Body& b = bodies[static_cast<std::size_t>(p.body)];
        if (p.object != b.object && b.shape == b.compound.get()) {
          const btTransform local = PoseOf(*b.object).inverse() * PoseOf(o) * p.offset;
          b.compound->updateChildTransform(p.child, local);
        } else if (p.object != b.object) {
          RebuildBody(p.body);
        }
      }
    }
    if (o.layer() != p.layer) {
      p.layer = o.layer();
      if (p.standalone) p.standalone->setUserIndex2(static_cast<int>(1u << p.layer));
    }
  }
  BuildPending();

  for (Body& b : bodies) {
    if (!b.rb || !b.body) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != b.kinematic) {
      RebuildBody(static_cast<int>(&b - bodies.data()));
      continue;
    }
    if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.useGravity != b.useGravity || rb.constraints != b.constraints ||
        rb.collisionDetectionMode != b.ccd || dt != lastDt)
      ApplyBodyParams(b, dt);
    body.setUserIndex2(static_cast<int>(1u << b.object->layer()));
    const std::uint64_t v = b.object->transformVersion();
    if (v != b.tfVersion || b.movePos || b.moveRot) {
      btTransform t = PoseOf(*b.object);
      if (b.movePos) t.setOrigin(B(b.targetPos));
      if (b.moveRot) t.setRotation(BQ(b.targetRot));
      body.setWorldTransform(t);
      // A kinematic body keeps its previous pose so that the step derives
      // its velocity and pushes what it meets; a dynamic one is teleported.
      if (!b.kinematic) body.setInterpolationWorldTransform(t);
      if (b.movePos || b.moveRot) {
        b.object->SetPosition(V(t.getOrigin()));
        b.object->SetRotation(Q(t.getRotation()));
      }
      b.movePos = b.moveRot = false;
      b.tfVersion = b.object->transformVersion();
      body.activate(true);
      world.updateSingleAabb(&body);
    }
    if (!b.kinematic) {
      if (rb.velocity != b.writtenVelocity) {
        body.setLinearVelocity(B(rb.velocity));
        body.activate(true);
      }
      if (rb.angularVelocity != b.writtenAngular) {
        body.setAngularVelocity(B(rb.angularVelocity));
        body.activate(true);
      }
      for (const ForceCmd& f : b.forces) {
        const float m = std::max(rb.mass, 1e-4f);
        btVector3 v = B(f.value);
        const bool impulse = f.mode == ForceMode::Impulse || f.mode == ForceMode::VelocityChange;
        if (f.mode == ForceMode::Acceleration || f.mode == ForceMode::VelocityChange) v *= m;
        if (f.torque) {
          if (impulse)
            body.applyTorqueImpulse(v);
          else
            body.applyTorque(v);
        } else {
          const btVector3 rel =
              f.hasPoint ? B(f.at) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
          if (impulse)
            body.applyImpulse(v, rel);
          else
            body.applyForce(v, rel);
        }
        body.activate(true);
      }
    }
    b.forces.clear();
    if (b.sleepRequest == 1 && !b.kinematic) {
      body.setActivationState(ISLAND_SLEEPING);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (b.sleepRequest == 2) {
      body.activate(true);
    }
    b.sleepRequest = 0;
  }
  lastDt = dt;
}

void PhysicsWorld::Impl::WriteBack() {
  for (Body& b : bodies) {
    if (!b.rb || !b.body || b.kinematic || !b.body->isActive()) continue;
    const btTransform& t = b.body->getWorldTransform();
    b.object->SetPosition(V(t.getOrigin()));
    b.object->SetRotation(Q(t.getRotation()));
    b.tfVersion = b.object->transformVersion();
    b.rb->velocity = V(b.body->getLinearVelocity());
    b.rb->angularVelocity = V(b.body->getAngularVelocity());
    b.writtenVelocity = b.rb->velocity;
    b.writtenAngular = b.rb->angularVelocity;
  }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  const int idx = o->getUserIndex();
  if (idx >= 0) return proxies[static_cast<std::size_t>(idx)].collider;
  const Body& b = bodies[static_cast<std::size_t>(-1 - idx)];
  if (b.children.empty()) return nullptr;
  const std::size_t child =
      childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.children.size()
          ? static_cast<std::size_t>(childIndex)
          : 0;
  return proxies[static_cast<std::size_t>(b.children[child])].collider;
}

SceneObject* PhysicsWorld::Impl::OwnerOf(const btCollisionObject* o) const {
  const int idx = o->getUserIndex();
  if (idx >= 0) return proxies[static_cast<std::size_t>(idx)].object;
  return bodies[static_cast<std::size_t>(-1 - idx)].object;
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

void PhysicsWorld::Impl::SyncIfStale() {
  const int frame = Engine::current().time().frameCount;
  if (frame != syncedFrame || !pending.empty() || bodiesDirty) {
    Sync(lastDt);
    syncedFrame = frame;
  }
}

void PhysicsWorld::OnFrameStart() {
  impl_->unloading.clear();
}

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& m = *impl_;
  m.Sync(dt);
  gDetecting = &m;
  m.world.stepSimulation(dt, 0);
  // Contacts as the bodies stand after the step, so that a landing is
  // reported where the body came to rest rather than one step early or late.
  m.boxTriggerTouches.clear();
  gRecordTriggers = true;
  m.world.performDiscreteCollisionDetection();
  gRecordTriggers = false;
  gDetecting = nullptr;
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
  for (const PairKey& k : impl_->pairs) (k.trigger ? s.triggerPairs : s.contactPairs)++;
  return s;
}

// ---- bodies ----
void PhysicsWorld::AddForce(Rigidbody& rb, const Vec3& force, const Vec3* at, ForceMode mode) {
  if (rb.body_ < 0) return;
  impl_->bodies[static_cast<std::size_t>(rb.body_)].forces.push_back(
      {force, at ? *at : Vec3(0), at != nullptr, false, mode});
}

void PhysicsWorld::AddTorque(Rigidbody& rb, const Vec3& torque, ForceMode mode) {
  if (rb.body_ < 0) return;
  impl_->bodies[static_cast<std::size_t>(rb.body_)].forces.push_back(
      {torque, Vec3(0), false, true, mode});
}

void PhysicsWorld::MoveBody(Rigidbody& rb, const Vec3* position, const Quat* rotation) {
  if (rb.body_ < 0) return;
  Body& b = impl_->bodies[static_cast<std::size_t>(rb.body_)];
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
  impl_->bodies[static_cast<std::size_t>(rb.body_)].sleepRequest = sleep ? 1 : 2;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  if (rb.body_ < 0) return false;
  const Body& b = impl_->bodies[static_cast<std::size_t>(rb.body_)];
  return b.body && b.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace zarn
