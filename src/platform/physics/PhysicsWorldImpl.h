#pragma once
// Back-end side of the physics world, shared by the files of this folder
// only. Everything Bullet stays behind this header.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SlotTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace zarn {

class CharacterController;

namespace physics_detail {

// Broadphase groups. Which pairs meet decides who gets contacts and trigger
// reports: two things that never move never test each other.
enum Category : int {
  kStatic = 1,          // solid, no body
  kDynamic = 2,         // solid, simulated body
  kKinematic = 4,       // solid, moved by script: kinematic body, mover, agent
  kTriggerStatic = 8,   // trigger on an object without a body
  kTriggerMoving = 16,  // trigger on an object with a body, mover or agent
};
constexpr int kSolid = kStatic | kDynamic | kKinematic;

int MaskOf(int category);

inline btVector3 B(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 V(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion BQ(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat Q(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform PoseOf(const SceneObject& o) {
  return btTransform(BQ(o.rotation()), B(o.position()));
}

struct Proxy {
  Collider* collider = nullptr;  // null: free slot
  SceneObject* object = nullptr;
  bool isController = false;
  bool built = false;
  ColliderShape desc;
  bool trigger = false;
  Vec3 scale{1, 1, 1};
  int layer = -1;
  std::uint64_t tfVersion = ~0ull;
  int category = 0;
  int body = -1;   // body slot when this shape is a child of that body
  int child = -1;  // index in the body's compound
  btTransform offset = btTransform::getIdentity();  // centre, scaled
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> standalone;
};

struct ForceCmd {
  Vec3 value;
  Vec3 at;
  bool hasPoint;
  bool torque;
  ForceMode mode;
};

struct Body {
  Rigidbody* rb = nullptr;  // null: free slot
  SceneObject* object = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  // The body's shape: the compound, or the one child itself when it sits at
  // the body's origin (the back end sweeps only convex shapes for
  // continuous detection).
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::vector<int> children;
  bool dirty = true;
  bool inWorld = false;
  // Values last pushed into the back end, to notice script edits.
  bool kinematic = false;
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = true;
  int constraints = -1;
  CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
  Vec3 writtenVelocity{0, 0, 0};
  Vec3 writtenAngular{0, 0, 0};
  std::uint64_t tfVersion = ~0ull;
  std::vector<ForceCmd> forces;
  bool movePos = false, moveRot = false;
  Vec3 targetPos{0, 0, 0};
  Quat targetRot{1, 0, 0, 0};
  int sleepRequest = 0;  // 1 sleep, 2 wake
};

struct PairKey {
  Collider* a;
  Collider* b;
  bool trigger;
  float minDistance;
  const btPersistentManifold* manifold;
  friend bool operator<(const PairKey& x, const PairKey& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  }
};

struct Event {
  enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;  // normals toward a
};

// Decides trigger pairs of two boxes by an exact overlap test during the
// collision pass that follows a step (PhysicsContacts.cpp).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  SlotTable<physics_detail::Proxy, int> proxies;
  SlotTable<physics_detail::Body, int> bodies;
  std::vector<int> pending;  // proxies to (re)build at the next sync
  bool bodiesDirty = false;
  std::vector<physics_detail::PairKey> pairs, scratch;
  // Trigger pairs of two boxes found touching by the last collision pass:
  // they are decided by an exact box test and build no contact manifold.
  std::vector<physics_detail::PairKey> boxTriggerTouches;
  std::vector<physics_detail::Event> events, delivering;
  // Components being called back, innermost delivery last.
  std::vector<Component*> callees;
  std::vector<const Scene*> unloading;
  int syncedFrame = -1;
  float lastDt = 0.02f;

  // Structure.
  void Build(int slot);
  void Unbuild(int slot);
  void RebuildBody(int b);
  void BuildPending();
  void RefreshSubtree(SceneObject& o);
  [[nodiscard]] bool ObjectMoves(const SceneObject& o) const;
  [[nodiscard]] Rigidbody* BodyFor(const SceneObject& o) const;
  void PlaceStandalone(physics_detail::Proxy& p);
  void ApplyBodyParams(physics_detail::Body& b, float dt);

  // Per step.
  void Sync(float dt);
  void StepAndDetect(float dt);
  void WriteBack();
  void CollectPairs();
  void Deliver();
  void DeliverTrigger(bool enter, Collider& self, Collider& other);
  void DeliverCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts,
                        bool flip);
  void SyncIfStale();

  // Lookups from back-end objects.
  [[nodiscard]] Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  [[nodiscard]] SceneObject* OwnerOf(const btCollisionObject* o) const;
  [[nodiscard]] bool Accept(const btCollisionObject* o, std::uint32_t mask, bool triggers) const;
  [[nodiscard]] float ClipLength(const Vec3& origin, float maxDistance) const;

  int MoveController(CharacterController& cc, const Vec3& motion);
};

}  // namespace zarn
