// The character mover: sweeps the capsule through the colliders at once,
// sliding along walls, stepping up ledges and reporting what it touched.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSweeps.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace zarn {

using namespace physics_detail;

namespace {
struct Found {
  const btCollisionObject* object;
  int child;
  Vec3 point, normal;
};

// A move runs every fixed step for every walker, so its lists are kept from one
// move to the next instead of being built on the heap each time. A hit callback
// may move the controller again; that move takes the next set of lists, so the
// outer move's lists are never cleared under it.
struct MoveLists {
  std::vector<Found> found;
  std::vector<ControllerColliderHitReceiver*> receivers;
  std::vector<Ref<Collider>> seen;
  std::vector<ControllerColliderHit> hits;
};
thread_local std::vector<std::unique_ptr<MoveLists>> t_moveLists;
thread_local std::size_t t_moveDepth = 0;

// Takes this move's set of lists, and on the way out empties them (keeping
// their room) so that nothing of a move outlives it.
class MoveListsInUse {
 public:
  MoveListsInUse() {
    if (t_moveLists.size() == t_moveDepth) t_moveLists.push_back(std::make_unique<MoveLists>());
    lists_ = t_moveLists[t_moveDepth++].get();
  }
  ~MoveListsInUse() {
    lists_->found.clear();
    lists_->receivers.clear();
    lists_->seen.clear();
    lists_->hits.clear();
    --t_moveDepth;
  }
  MoveListsInUse(const MoveListsInUse&) = delete;
  MoveListsInUse& operator=(const MoveListsInUse&) = delete;
  MoveLists& lists() { return *lists_; }

 private:
  MoveLists* lists_;
};
}  // namespace

// ---- the character mover ----
int PhysicsWorld::MoveController(CharacterController& cc, const Vec3& motion) {
  return impl_->MoveController(cc, motion);
}

int PhysicsWorld::Impl::MoveController(CharacterController& cc, const Vec3& motion) {
  MoveListsInUse inUse;
  SyncIfStale();
  if (cc.proxy_ < 0) return CollisionFlags::None;
  Proxy& p = proxies[cc.proxy_];
  if (!p.built || !p.standalone) return CollisionFlags::None;
  if (glm::length(motion) < cc.minMoveDistance) return cc.flags_;
  SceneObject& o = cc.gameObject();
  if (p.desc != cc.shape() || o.lossyScale() != p.scale) {
    Unbuild(cc.proxy_);
    Build(cc.proxy_);
  }
  auto* capsule = static_cast<btConvexShape*>(p.shape.get());
  const Vec3 centerOffset = o.rotation() * (p.desc.center * p.scale);
  const Vec3 start = o.position() + centerOffset;
  Vec3 pos = start;
  const float skin = std::max(cc.skinWidth, 0.001f);
  const float cosSlope = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.f, 90.f)));
  const bool wasGrounded = cc.isGrounded();
  int flags = CollisionFlags::None;
  MoveLists& lists = inUse.lists();
  auto& found = lists.found;

  auto sweep = [&](const Vec3& from, const Vec3& delta, Found* hitOut, float* fraction) {
    const btVector3 f = B(from), t = B(from + delta);
    Sweep cb(*this, f, t, Layers::kAllLayers, false);
    cb.filter.self = p.standalone.get();
    cb.filter.owner = &o;
    SweepShape(*this, *capsule, btTransform(btQuaternion::getIdentity(), f),
               btTransform(btQuaternion::getIdentity(), t), cb);
    if (!cb.hasHit()) return false;
    *fraction = cb.m_closestHitFraction;
    *hitOut = {cb.m_hitCollisionObject, cb.child, V(cb.m_hitPointWorld),
               SafeNormalize(V(cb.m_hitNormalWorld))};
    return true;
  };

  // Pushes the capsule out of whatever it was left overlapping (something
  // moved into it since the last move).
  auto recover = [&] {
    for (int i = 0; i < 4; ++i) {
      p.standalone->setWorldTransform(btTransform(btQuaternion::getIdentity(), B(pos)));
      Overlap cb(*this, p.standalone.get(), Layers::kAllLayers, false);
      cb.filter.owner = &o;
      ContactsOf(*this, *p.standalone, cb);
      if (cb.depth < 1e-4f) break;
      pos += V(cb.push) + SafeNormalize(V(cb.push)) * 1e-4f;
    }
  };

  // Moves by `delta`, sliding along what it meets. Walls (too steep to
  // stand on) are treated as vertical so that sliding never climbs them.
  auto slide = [&](Vec3 delta, bool vertical) {
    const Vec3 original = delta;
    for (int iter = 0; iter < 4; ++iter) {
      const float len = glm::length(delta);
      if (len < 1e-5f) break;
      Found hit;
      float fraction = 1;
      if (!sweep(pos, delta, &hit, &fraction)) {
        pos += delta;
        break;
      }
      const Vec3 dir = delta / len;
      const float travel = std::max(0.f, fraction * len - skin);
      pos += dir * travel;
      found.push_back(hit);
      Vec3 n = hit.normal;
      const bool ground = n.y >= cosSlope - 1e-4f;
      if (ground)
        flags |= CollisionFlags::Below;
      else if (n.y < -0.3f)
        flags |= CollisionFlags::Above;
      else
        flags |= CollisionFlags::Sides;
      if (vertical && ground && original.y < 0) break;  // standing: no slide down slopes
      if (!vertical && !ground && n.y > -0.3f) n = SafeNormalize(Vec3(n.x, 0, n.z));
      Vec3 rest = dir * (len - travel);
      rest -= n * glm::dot(rest, n);
      if (glm::dot(rest, original) <= 0) break;
      delta = rest;
    }
  };

  float feet = 0;
  // One try: lift by `lift`, move up if asked, across, then down by the
  // lift plus the fall. The down probe reaches a skin further, so that a
  // mover resting a skin above the floor stays grounded.
  const Vec3 horizontal(motion.x, 0, motion.z);
  auto attempt = [&](float lift) {
    float lifted = 0;
    if (lift > 0) {
      Found hit;
      float fraction = 1;
      lifted = lift;
      if (sweep(pos, Vec3(0, lift, 0), &hit, &fraction))
        lifted = std::max(0.f, fraction * lift - skin);
      pos.y += lifted;
    }
    if (motion.y > 0) slide(Vec3(0, motion.y, 0), true);
    slide(horizontal, false);
    const float down = lifted + std::max(0.f, -motion.y);
    if (down <= 0) return;
    const float probe = down + 2 * skin;
    Found hit;
    float fraction = 1;
    if (!sweep(pos, Vec3(0, -probe, 0), &hit, &fraction)) {
      pos.y -= down;
      return;
    }
    const float travel = std::min(down, std::max(0.f, fraction * probe - skin));
    pos.y -= travel;
    found.push_back(hit);
    // Coming down on the edge of a step gives a slanted normal; an edge no
    // higher than a step above where the feet started still counts as ground.
    const bool stepEdge = lift > 0 && hit.normal.y > 0.05f && hit.point.y <= feet + lift + skin;
    if (hit.normal.y >= cosSlope - 1e-4f || stepEdge) {
      flags |= CollisionFlags::Below;
      return;
    }
    // Too steep to stand on: slide down along it with what is left.
    flags |= CollisionFlags::Sides;
    Vec3 rest(0, -(down - travel), 0);
    rest -= hit.normal * glm::dot(rest, hit.normal);
    slide(rest, true);
  };

  recover();
  feet = pos.y - std::max(cc.height * std::fabs(p.scale.y), 2 * cc.radius) * 0.5f;
  const bool stepUp =
      glm::length(horizontal) > 1e-6f && cc.stepOffset > 0 && (wasGrounded || motion.y <= 0);
  const Vec3 before = pos;
  attempt(stepUp ? cc.stepOffset : 0.f);
  if (stepUp && !(flags & CollisionFlags::Below)) {
    // The lift found nothing to stand on (an obstacle taller than a step, or
    // a ledge): move again without it.
    pos = before;
    flags = CollisionFlags::None;
    found.clear();
    attempt(0);
  }

  o.SetPosition(pos - centerOffset);
  p.tfVersion = o.transformVersion();
  PlaceStandalone(p);
  const float dt = Engine::current().time().deltaTime;
  cc.velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
  cc.flags_ = flags;

  // Tell the mover's own components, once per touched collider.
  auto& receivers = lists.receivers;
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<ControllerColliderHitReceiver*>(c.get())) receivers.push_back(r);
  if (receivers.empty() || found.empty()) return flags;
  auto& seen = lists.seen;
  auto& hits = lists.hits;
  const float moveLength = glm::length(motion);
  for (const Found& f : found) {
    Collider* col = ColliderOf(f.object, f.child);
    if (!col) continue;
    Ref<Collider> ref(col);
    if (std::find(seen.begin(), seen.end(), ref) != seen.end()) continue;
    seen.push_back(ref);
    ControllerColliderHit h;
    h.controller = &cc;
    h.collider = col;
    h.gameObject = ObjectRef(&col->gameObject());
    h.point = f.point;
    h.normal = f.normal;
    h.moveDirection = SafeNormalize(motion);
    h.moveLength = moveLength;
    hits.push_back(h);
  }
  Engine& engine = Engine::current();
  for (const auto& h : hits)
    for (auto* r : receivers) {
      auto* comp = dynamic_cast<Component*>(r);
      if (comp)
        engine.Guard(*comp, "OnControllerColliderHit", [&] { r->OnControllerColliderHit(h); });
    }
  return flags;
}

}  // namespace zarn
