// Back-end objects for colliders and bodies: shapes, standalone collision
// objects for what has no body, and one compound rigid body per body.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

namespace physics_detail {
// The table is symmetric and must stay so: Bullet pairs two objects only if each one's category is
// in the other's mask. Static and kinematic objects leave each other out, since neither can be
// pushed.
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
float AbsMax(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

// Unity-style drag (a fraction of velocity lost per second, linearised) as the
// back end's per-second damping factor for the current step length.
float DampingFor(float drag, float dt) {
  // Bullet scales velocity by (1 - damping)^dt each step, so this value makes that factor 1 / (1 +
  // drag * dt). With drag 1 and dt 0.02 the damping is about 0.63, and one step keeps 1 / 1.02 of
  // the velocity.
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// The scale is baked into the dimensions, so poses carry only rotation and translation. For a mesh
// the triangle data goes out through `mesh`, which the caller must keep for as long as the shape
// lives.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale,
                                            std::unique_ptr<btTriangleMesh>& mesh,
                                            const SceneObject& owner) {
  switch (s.kind) {
    case ColliderShape::Box: {
      const Vec3 half = glm::abs(s.size * scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(B(glm::max(half, Vec3(1e-4f))));
      const float minHalf = std::min({half.x, half.y, half.z});
      // The margin is half the thinnest half extent, at most 0.04, so that it cannot swallow a
      // thin box: a half extent of 0.02 gives 0.01.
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
      // The collider's height includes both caps, while Bullet wants the distance between the cap
      // centres. Height 2 with radius 0.5 passes 1; height 0.6 is raised to 1 and passes 0, which
      // is a sphere.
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
      // One or two indices left over at the end form no triangle and are ignored.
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
      // The shape keeps a plain pointer to the mesh and builds its tree here, so later edits to
      // the vertex list show only after a rebuild.
      return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
  }
  return std::make_unique<btEmptyShape>();
}
}  // namespace

// Takes the colliders under `o` down at once but only queues them again, so they are absent until
// BuildPending runs. A slot queued twice does no harm, because Build skips what is already built.
void PhysicsWorld::Impl::RefreshSubtree(SceneObject& o) {
  for (Collider* c : o.GetComponentsInChildren<Collider>(true))
    if (c->proxy_ >= 0) {
      Unbuild(c->proxy_);
      pending.push_back(c->proxy_);
    }
}

// A body or a MovesItsObject component counts on the object or any ancestor. A CharacterController
// counts only on the object itself.
bool PhysicsWorld::Impl::ObjectMoves(const SceneObject& o) const {
  if (BodyFor(o)) return true;
  for (const SceneObject* s = &o; s; s = s->parentObject())
    for (const auto& c : s->components())
      if (dynamic_cast<const MovesItsObject*>(c.get()) ||
          (s == &o && dynamic_cast<const CharacterController*>(c.get())))
        return true;
  return false;
}

// The nearest body wins. A Rigidbody without a body slot is passed over, and the search goes on
// upwards.
Rigidbody* PhysicsWorld::Impl::BodyFor(const SceneObject& o) const {
  for (const SceneObject* s = &o; s; s = s->parentObject())
    if (auto* rb = s->GetComponent<Rigidbody>(); rb && rb->body_ >= 0) return rb;
  return nullptr;
}

// ---- building ----
void PhysicsWorld::Impl::Build(int slot) {
  Proxy& p = proxies[slot];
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

  // Triggers and controllers stay out of the compound even under a body. The no-response flag
  // applies to a whole collision object, so a trigger could not share one with solid shapes.
  Rigidbody* rb = p.isController || p.trigger ? nullptr : BodyFor(o);
  if (rb) {
    p.body = rb->body_;
    Body& b = bodies[p.body];
    b.children.push_back(slot);
    // Only marked here, so that several colliders of one body built in the same batch cost a
    // single RebuildBody.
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
  // Moving objects must never fall asleep. Resting ones start asleep, which makes PlaceStandalone
  // refresh their bounds by hand when they are moved.
  if (moves)
    obj->forceActivationState(DISABLE_DEACTIVATION);
  else
    obj->forceActivationState(ISLAND_SLEEPING);
  p.standalone = std::move(obj);
  // The pose has to be set before the object is added, because adding it computes its first bounds
  // from that pose.
  PlaceStandalone(p);
  // Triggers are found by the layer's own broad phase; in the back end's
  // they would only cost pair upkeep.
  if (!p.trigger) world.addCollisionObject(p.standalone.get(), p.category, MaskOf(p.category));
}

void PhysicsWorld::Impl::PlaceStandalone(Proxy& p) {
  const SceneObject& o = *p.object;
  // A controller's shape never turns with its object; only the offset to its centre does.
  btTransform t = p.isController
                      ? btTransform(btQuaternion::getIdentity(),
                                    B(o.position() + o.rotation() * (p.desc.center * p.scale)))
                      : PoseOf(o) * p.offset;
  p.standalone->setWorldTransform(t);
  p.standalone->setInterpolationWorldTransform(t);
  // What is awake gets its bounds in the back end from the next step, the
  // only user of the back end's broad phase; the layer's trees serve the
  // queries.
  if (p.standalone->getBroadphaseHandle() && !p.standalone->isActive())
    world.updateSingleAabb(p.standalone.get());
  QueueLeaf(p.standalone->getUserIndex());
}

// Takes everything that refers to the shape away before the shape itself is freed. Calling it on a
// slot that is not built does nothing.
void PhysicsWorld::Impl::Unbuild(int slot, bool ended) {
  Proxy& p = proxies[slot];
  if (!p.built) return;
  DropLeaf(p.leaf, ended);  // while its pairs can still name the object
  if (p.standalone) {
    if (p.standalone->getBroadphaseHandle()) world.removeCollisionObject(p.standalone.get());
    p.standalone.reset();
  }
  if (p.body >= 0) {
    Body& b = bodies[p.body];
    std::erase(b.children, slot);
    const int bodySlot = p.body;
    p.body = -1;
    RebuildBody(bodySlot);  // at once: the compound still points at this shape
  }
  // The shape goes before the mesh it points into.
  p.shape.reset();
  p.mesh.reset();
  p.built = false;
}

// Builds the compound anew from b.children but keeps an existing btRigidBody. The body is out of
// the world meanwhile, since its category and bounds are taken in when it is added.
void PhysicsWorld::Impl::RebuildBody(int slot) {
  Body& b = bodies[slot];
  if (!b.rb) return;
  Rigidbody& rb = *b.rb;
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
  RemapTouches(b);
  auto compound = std::make_unique<btCompoundShape>(b.children.size() > 8);
  const btTransform bodyPose = PoseOf(*b.object);
  const btTransform toBody = bodyPose.inverse();
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    Proxy& p = proxies[b.children[i]];
    // A collider on a child object is carried into the body's frame. Without rotation, a body at x
    // = 10, a child at x = 12 and an offset of 0.5 give 2.5.
    const btTransform local =
        p.object == b.object ? p.offset : toBody * PoseOf(*p.object) * p.offset;
    compound->addChildShape(local, p.shape.get());
    // Contacts name a child by its index in the compound, so this order must match b.children.
    p.child = static_cast<int>(i);
  }
  btCollisionShape* shape = compound.get();
  // A lone shape sitting at the body's origin is used directly, sparing the compound layer. The
  // compound is kept anyway, as ApplyBodyParams asks it for the child count.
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
  // Frees the old compound, which is possible only now that the body points at the new shape.
  b.compound = std::move(compound);
  b.leaf.stale = true;
  b.mapped.clear();
  for (int child : b.children) b.mapped.push_back(proxies[child].collider);
  btRigidBody& body = *b.body;
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  // Bodies use negative indices and standalone objects use their slot, so the sign tells them
  // apart. Slot 0 becomes -1 and slot 3 becomes -4; -1 - index turns it back.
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
  // Comes after addRigidBody, which can hand the body the world's gravity; this call has the last
  // word for bodies that do not use it.
  ApplyBodyParams(b, lastDt);
  b.dirty = false;
}

// Needs a body with its shape and compound in place. The step length matters because the damping
// is derived from it.
void PhysicsWorld::Impl::ApplyBodyParams(Body& b, float dt) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (!b.kinematic && rb.mass != b.mass && rb.mass > 0) {
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia = btVector3(1, 1, 1) * (0.4f * mass);
    if (b.compound->getNumChildShapes() > 0) b.shape->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Stores the unclamped value, so a mass below 1e-4 does not look changed on every call.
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
    // Moving more than half the bounding radius in one step triggers a sweep with a slightly
    // smaller sphere. Radius 0.5 gives a threshold of 0.25 and a sphere of 0.2; a threshold of 0
    // turns sweeping off.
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

// Colliders come first, because building them is what marks bodies dirty. Slots queued while the
// batch runs wait for the next call.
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
    for (int i = 0; i < static_cast<int>(bodies.slotCount()); ++i)
      if (bodies[i].rb && (bodies[i].dirty || !bodies[i].body)) RebuildBody(i);
  }
}

}  // namespace zarn
