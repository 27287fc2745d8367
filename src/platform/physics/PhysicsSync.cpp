// Before each step, what scripts changed goes into the back end (moved
// transforms, shape and body settings, forces, sleep requests); after it,
// the simulated bodies' poses and velocities come back out.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

using namespace physics_detail;

// ---- the step ----
void PhysicsWorld::Impl::Sync(float dt, bool stepping) {
  BuildPending();
  for (int i = 0; i < static_cast<int>(proxies.slotCount()); ++i) {
    Proxy& p = proxies[i];
    if (!p.built) continue;
    SceneObject& o = *p.object;
    const bool trigger = !p.isController && p.collider->isTrigger;
    // A controller's proxy always counts as solid here, whatever its collider's isTrigger says. A
    // change of kind or shape is handled by taking the proxy down and building it again, not by
    // patching it.
    if (trigger != p.trigger || p.collider->shape() != p.desc) {
      Unbuild(i);
      Build(i);
      continue;
    }
    const std::uint64_t v = o.transformVersion();
    if (v != p.tfVersion) {
      if (o.lossyScale() != p.scale) {
        Unbuild(i);
        Build(i);
        continue;
      }
      p.tfVersion = v;
      if (p.standalone) {
        PlaceStandalone(p);
      } else if (p.body >= 0) {
        Body& b = bodies[p.body];
        // The child's place is its pose seen from the body, then its own offset: with no rotation,
        // a body at x=10, a collider object at x=12 and an offset of 0.5 give 2.5. A body whose
        // shape is not its compound has no child to move, so it is rebuilt. A collider on the
        // body's own object needs nothing here, as the loop over bodies moves it.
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
    // A kinematic body has no mass in the back end, so its mass is no change.
    const bool massChanged = !b.kinematic && rb.mass != b.mass && rb.mass > 0;
    // The step length is compared too because ApplyBodyParams takes it as input. A mass of zero or
    // less never counts as a change.
    if (massChanged || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.useGravity != b.useGravity || rb.constraints != b.constraints ||
        rb.collisionDetectionMode != b.ccd || dt != lastDt)
      ApplyBodyParams(b, dt);
    body.setUserIndex2(static_cast<int>(1u << b.object->layer()));
    const std::uint64_t v = b.object->transformVersion();
    // A requested target replaces only its own part of the pose: with movePos alone, the rotation
    // still comes from the object.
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
      // Read after the two setters above, so that the next Sync does not take this write for a
      // script's move.
      b.tfVersion = b.object->transformVersion();
      // Awake, so the next step brings its bounds up to date.
      body.activate(true);
    }
    if (!b.kinematic) {
      // WriteBack stores the same value in both fields, so a difference means that a script has
      // set the velocity since.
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
        // The back end divides by mass, so these modes multiply by it first: a VelocityChange of 3
        // on a mass of 2 becomes an impulse of 6, which adds 3 again.
        if (f.mode == ForceMode::Acceleration || f.mode == ForceMode::VelocityChange) v *= m;
        if (f.torque) {
          if (impulse)
            body.applyTorqueImpulse(v);
          else
            body.applyTorque(v);
        } else {
          // The back end wants the point relative to the centre of mass, while f.at is in world
          // space. Without a point the arm is zero and no spin results.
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
    // Cleared for kinematic bodies as well, so forces queued on one are dropped and do not act
    // once it turns dynamic.
    b.forces.clear();
    // Comes after velocities and forces, whose activate calls would otherwise wake the body again.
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
  dynamicBodies = 0;
  for (const Body& b : bodies) dynamicBodies += b.rb && b.body && b.inWorld && !b.kinematic;
  // Queries between steps see things where the scripts put them.
  if (!stepping) RefreshLeaves();
}

// Skips sleeping bodies, and kinematic ones, whose pose comes from the scene. The version and
// velocities recorded here are what Sync compares against to detect changes by scripts.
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

void PhysicsWorld::Impl::SyncIfStale() {
  const int frame = Engine::current().time().frameCount;
  if (frame != syncedFrame || !pending.empty() || bodiesDirty) {
    // Passing lastDt keeps the step length unchanged, so this call alone does not make every
    // body's settings be applied again.
    Sync(lastDt);
    syncedFrame = frame;
  }
  RefreshQueuedLeaves();
}

}  // namespace zarn
