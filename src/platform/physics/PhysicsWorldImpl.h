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
#include "platform/physics/AabbTree.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTree.h"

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

// The layer's own broad phase, which finds trigger pairs and walks rays:
// one tree for each kind of thing, so that a query only looks where a
// partner can be. Triggers live only here; solids are in the back end too.
enum LeafSet : int {
  kSetStatic,         // solid, no body
  kSetStaticTrigger,  // trigger on an object without a body
  kSetMoving,         // a body (one leaf for all its colliders), a mover, an agent's collider
  kSetMovingTrigger,  // trigger that moves
  kSetCount
};
int SetOf(int category);

// Where one back-end object sits in those trees.
struct Leaf {
  int set = -1;
  int node = -1;
  std::uint32_t serial = 0;
  btTransform pose = btTransform::getIdentity();  // as last read
  bool queued = false;                            // waiting to be read again
  bool stale = true;                              // its shape changed
  int touches = 0;     // pairs of colliders through this leaf reported touching
  bool moved = false;  // waiting for the trigger pass to look for partners
};

// What the trigger pass reads of a leaf, by tree and node, kept beside the
// tree so that its walk over the pairs touches one small record a side: the
// stored bounds, serial and move count as the tree has them, and for a box
// that only turns about the vertical (the aliens' bodies and view volumes,
// most level volumes) its pose and the distance it has travelled, so that a
// pair of such boxes can tell how long its last answer holds.
struct alignas(64) Footprint {
  Aabb box;                  // the tree's stored bounds
  std::uint32_t serial = 0;  // the tree's; 0: no leaf here
  std::uint32_t stamp = 0;
  // How far any point of the box may have moved since the leaf appeared,
  // summed step by step; meaningful only between two equal epochs.
  double travel = 0;
  std::uint32_t epoch = 0;  // new whenever the box stops being an upright box
  bool upright = false;
  // Read by the exact test only.
  Vec3 origin{0};
  Vec3 half{0};
  // The box's x and z axes, on the ground plane: (xx, 0, xz) and (zx, 0, zz).
  float xx = 1, xz = 0, zx = 0, zz = 1;
};

// Two leaves whose stored bounds overlap, at least one of them a trigger.
// What they touched is kept until one of them moves; for two upright boxes
// until they have moved, together, further than their last test's margin.
struct TriggerPair {
  int set[2];
  int node[2];
  std::uint32_t serial[2];
  std::uint32_t stamp[2];
  bool tested = false;
  std::uint64_t touching = 0;  // bit i: child i of a body (bit 0: the one shape)
  std::uint32_t epoch[2] = {0, 0};
  // The two sides' summed travel up to which the last answer holds; < 0 none.
  double holdsUntil = -1;
};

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
  Leaf leaf;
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
  Leaf leaf;
  // The collider of each compound child as of the last rebuild, to carry
  // what triggers know about them over the next one.
  std::vector<Collider*> mapped;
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

// Whether two shapes interpenetrate at these poses; touching counts as
// apart. Compounds are taken apart by the caller (PhysicsOverlap.cpp).
bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb);

// The footprint of a shape at a pose: upright when it is a box turned only
// about the vertical.
void ReadFootprint(const btCollisionShape& shape, const btTransform& pose, Footprint& out);
// Two upright boxes: whether they interpenetrate, and in `margin` how far
// they may move, together, before that answer can change.
bool UprightBoxesOverlap(const Footprint& a, const Footprint& b, float& margin);

// Pairs of colliders (the lower address first) told that they touch.
class ColliderPairSet {
 public:
  bool Insert(Collider* a, Collider* b);  // true when it was not there
  bool Erase(Collider* a, Collider* b);   // true when it was there
  [[nodiscard]] bool Contains(Collider* a, Collider* b) const;
  [[nodiscard]] std::size_t size() const { return count_; }
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& e : slots_)
      if (e.a) f(e.a, e.b);
  }

 private:
  struct Entry {
    Collider* a = nullptr;
    Collider* b = nullptr;
  };
  [[nodiscard]] std::size_t Home(const Collider* a, const Collider* b) const;
  void Grow();
  std::vector<Entry> slots_;
  std::size_t count_ = 0;
};

// Trigger pairs by their two leaves, for finding a pair again.
class PairIndex {
 public:
  [[nodiscard]] int Find(std::uint64_t key) const;
  void Put(std::uint64_t key, int value);
  void Erase(std::uint64_t key);

 private:
  void Grow();
  static constexpr std::uint64_t kEmpty = ~0ull;
  std::vector<std::uint64_t> keys_;
  std::vector<int> values_;
  std::size_t count_ = 0;
};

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
  // The layer's broad phase: things that never move in trees rebuilt
  // after a burst of changes, moving ones in trees with fattened bounds.
  static constexpr float kFatMargin = 0.5f;
  physics_detail::AabbTree sets[physics_detail::kSetCount] = {
      physics_detail::AabbTree(0), physics_detail::AabbTree(0),
      physics_detail::AabbTree(kFatMargin), physics_detail::AabbTree(kFatMargin)};
  // The trees of things that never move, copied for rays.
  physics_detail::RayTree rayTrees[2];  // kSetStatic, kSetStaticTrigger
  std::vector<int> leafQueue;           // proxies placed since their leaf was read
  struct Moved {
    int set, node;
    std::uint32_t serial;
    bool fresh;                   // a new leaf
    physics_detail::Aabb before;  // else its stored bounds at the last pass
  };
  std::vector<Moved> moved;  // leaves whose stored bounds changed
  // Each tree's version when the last pass had looked for partners.
  std::uint64_t passVersion[physics_detail::kSetCount] = {};
  // Each tree's leaves' footprints, by node.
  std::vector<physics_detail::Footprint> footprints[physics_detail::kSetCount];
  std::uint32_t footprintEpochs = 0;
  std::vector<physics_detail::TriggerPair> triggerPairs;
  physics_detail::PairIndex pairIndex;
  // What triggers were told: the pairs of colliders inside each other.
  physics_detail::ColliderPairSet reported;
  // Told pairs whose leaf went away: still touching, or gone apart?
  std::vector<physics_detail::PairKey> doubts;
  int dynamicBodies = 0;  // simulated bodies in the world, as of the last sync
  std::vector<physics_detail::Event> events, delivering;
  // Components being called back, innermost delivery last.
  std::vector<Component*> callees;
  std::vector<const Scene*> unloading;
  int syncedFrame = -1;
  float lastDt = 0.02f;

  // Structure.
  void Build(int slot);
  // `ended`: the collider's told pairs have ended already (it is leaving).
  void Unbuild(int slot, bool ended = false);
  void RebuildBody(int b);
  void BuildPending();
  void RefreshSubtree(SceneObject& o);
  [[nodiscard]] bool ObjectMoves(const SceneObject& o) const;
  [[nodiscard]] Rigidbody* BodyFor(const SceneObject& o) const;
  void PlaceStandalone(physics_detail::Proxy& p);
  void ApplyBodyParams(physics_detail::Body& b, float dt);

  // Per step.
  // `stepping`: a step follows at once, whose trigger pass brings the
  // layer's trees up to date.
  void Sync(float dt, bool stepping = false);
  void StepAndDetect(float dt);
  void WriteBack();
  void CollectPairs();
  void Deliver();
  void DeliverTrigger(bool enter, Collider& self, Collider& other);
  void DeliverCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts,
                        bool flip);
  void SyncIfStale();

  // The layer's broad phase (PhysicsTriggers.cpp).
  void QueueLeaf(int slot);
  void DropLeaf(physics_detail::Leaf& leaf, bool ended = false);
  void UpdateLeaf(physics_detail::Leaf& leaf, btCollisionObject& o, int set);
  void RefreshLeaves();
  void RefreshQueuedLeaves();
  void FindTriggerTouches();
  void AddTriggerPair(int setA, int nodeA, int setB, int nodeB);
  void RemoveTriggerPair(std::size_t i);
  void TestTriggerPair(physics_detail::TriggerPair& pair);
  [[nodiscard]] bool Live(const physics_detail::TriggerPair& pair, int k) const;
  void CountOffDead(physics_detail::TriggerPair& pair);
  [[nodiscard]] static bool Holds(const physics_detail::TriggerPair& pair,
                                  const physics_detail::Footprint& a,
                                  const physics_detail::Footprint& b);
  void Tell(const physics_detail::TriggerPair& pair, std::uint64_t before);
  void Doubt(physics_detail::TriggerPair& pair);
  void RemapTouches(physics_detail::Body& b);
  void ResolveDoubts();
  [[nodiscard]] bool StillTouching(Collider* a, Collider* b) const;
  [[nodiscard]] physics_detail::Leaf& LeafOf(const btCollisionObject* o);

  // Lookups from back-end objects.
  [[nodiscard]] Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  [[nodiscard]] SceneObject* OwnerOf(const btCollisionObject* o) const;
  [[nodiscard]] bool Accept(const btCollisionObject* o, std::uint32_t mask, bool triggers) const;
  [[nodiscard]] float ClipLength(const Vec3& origin, float maxDistance) const;

  int MoveController(CharacterController& cc, const Vec3& motion);
};

}  // namespace zarn
