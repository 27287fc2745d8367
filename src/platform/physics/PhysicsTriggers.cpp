// Trigger pairs without the back end: every collider and body has a leaf in
// one of four trees; a leaf whose stored bounds change looks for partners
// in the trees it can meet, and a pair lasts while their bounds overlap.
// After each step every pair whose sides moved is decided by an exact
// overlap test; a pair where nothing moved keeps its last answer, and so
// does a pair of upright boxes that have not yet moved, between them, as
// far as they were apart (or deep inside each other) when last tested.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"

namespace zarn {

using namespace physics_detail;

namespace physics_detail {

int SetOf(int category) {
  switch (category) {
    case kStatic:
      return kSetStatic;
    case kTriggerStatic:
      return kSetStaticTrigger;
    case kTriggerMoving:
      return kSetMovingTrigger;
    default:
      return kSetMoving;
  }
}

namespace {
std::uint64_t Mix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  return k;
}
}  // namespace

int PairIndex::Find(std::uint64_t key) const {
  if (keys_.empty()) return -1;
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return values_[i];
    if (keys_[i] == kEmpty) return -1;
  }
}

void PairIndex::Put(std::uint64_t key, int value) {
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) {
      values_[i] = value;
      return;
    }
    if (keys_[i] == kEmpty) {
      keys_[i] = key;
      values_[i] = value;
      ++count_;
      return;
    }
  }
}

void PairIndex::Erase(std::uint64_t key) {
  if (keys_.empty()) return;
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = Mix(key) & mask;
  while (keys_[i] != key) {
    if (keys_[i] == kEmpty) return;
    i = (i + 1) & mask;
  }
  // Shift the entries after it back, so that no probe runs into a hole.
  for (std::size_t j = (i + 1) & mask; keys_[j] != kEmpty; j = (j + 1) & mask) {
    const std::size_t home = Mix(keys_[j]) & mask;
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    keys_[i] = keys_[j];
    values_[i] = values_[j];
    i = j;
  }
  keys_[i] = kEmpty;
  --count_;
}

void PairIndex::Grow() {
  std::vector<std::uint64_t> keys(std::max<std::size_t>(keys_.size() * 2, 1024), kEmpty);
  std::vector<int> values(keys.size(), -1);
  keys.swap(keys_);
  values.swap(values_);
  count_ = 0;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] != kEmpty) Put(keys[i], values[i]);
}

std::size_t ColliderPairSet::Home(const Collider* a, const Collider* b) const {
  const auto ka = reinterpret_cast<std::uintptr_t>(a), kb = reinterpret_cast<std::uintptr_t>(b);
  return Mix(ka * 0x9e3779b97f4a7c15ull ^ kb) & (slots_.size() - 1);
}

bool ColliderPairSet::Contains(Collider* a, Collider* b) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(a, b);; i = (i + 1) & mask) {
    if (!slots_[i].a) return false;
    if (slots_[i].a == a && slots_[i].b == b) return true;
  }
}

bool ColliderPairSet::Insert(Collider* a, Collider* b) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(a, b);; i = (i + 1) & mask) {
    if (!slots_[i].a) {
      slots_[i] = {a, b};
      ++count_;
      return true;
    }
    if (slots_[i].a == a && slots_[i].b == b) return false;
  }
}

bool ColliderPairSet::Erase(Collider* a, Collider* b) {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(a, b);
  while (!(slots_[i].a == a && slots_[i].b == b)) {
    if (!slots_[i].a) return false;
    i = (i + 1) & mask;
  }
  for (std::size_t j = (i + 1) & mask; slots_[j].a; j = (j + 1) & mask) {
    const std::size_t home = Home(slots_[j].a, slots_[j].b);
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = {};
  --count_;
  return true;
}

void ColliderPairSet::Grow() {
  std::vector<Entry> old(std::max<std::size_t>(slots_.size() * 2, 1024));
  old.swap(slots_);
  count_ = 0;
  for (const Entry& e : old)
    if (e.a) Insert(e.a, e.b);
}

}  // namespace physics_detail

namespace {

// Which trees a leaf of each set can find partners in: a pair needs a
// trigger, and two things that never move never test each other.
constexpr int kPartners[kSetCount][kSetCount + 1] = {
    {kSetMovingTrigger, -1},
    {kSetMoving, kSetMovingTrigger, -1},
    {kSetStaticTrigger, kSetMovingTrigger, -1},
    {kSetStatic, kSetStaticTrigger, kSetMoving, kSetMovingTrigger, -1},
};

std::uint32_t NodeId(int set, int node) {
  return static_cast<std::uint32_t>(node) << 2 | static_cast<std::uint32_t>(set);
}

std::uint64_t KeyOf(int setA, int nodeA, int setB, int nodeB) {
  std::uint64_t a = NodeId(setA, nodeA), b = NodeId(setB, nodeB);
  if (b < a) std::swap(a, b);
  return a << 32 | b;
}

Aabb BoundsOf(const btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  return {V(lo), V(hi)};
}
}  // namespace

void PhysicsWorld::Impl::QueueLeaf(int slot) {
  Proxy& p = proxies[slot];
  if (p.leaf.queued) return;
  p.leaf.queued = true;
  leafQueue.push_back(slot);
}

Leaf& PhysicsWorld::Impl::LeafOf(const btCollisionObject* o) {
  const int idx = o->getUserIndex();
  return idx >= 0 ? proxies[idx].leaf : bodies[-1 - idx].leaf;
}

void PhysicsWorld::Impl::DropLeaf(Leaf& leaf, bool ended) {
  if (leaf.node >= 0 && leaf.touches > 0 && !ended) {
    // What the leaf's pairs told stands until the colliders are seen apart.
    for (TriggerPair& pair : triggerPairs)
      for (int k = 0; k < 2; ++k)
        if (pair.touching && pair.set[k] == leaf.set && pair.node[k] == leaf.node &&
            pair.serial[k] == leaf.serial && Live(pair, 1 - k))
          Doubt(pair);
  }
  // A leaf whose pairs ended with its collider leaves them to the next pass,
  // which drops them as it meets them (and its partners' counts with them).
  if (leaf.node >= 0) {
    sets[leaf.set].Remove(leaf.node);
    footprints[leaf.set][static_cast<std::size_t>(leaf.node)].serial = 0;
  }
  leaf.node = -1;
  leaf.set = -1;
  leaf.serial = 0;
  leaf.stale = true;
  leaf.touches = 0;
  leaf.moved = false;
}

void PhysicsWorld::Impl::UpdateLeaf(Leaf& leaf, btCollisionObject& o, int set) {
  if (leaf.node >= 0 && leaf.set != set) DropLeaf(leaf);
  const btTransform& pose = o.getWorldTransform();
  if (leaf.node >= 0 && !leaf.stale && pose == leaf.pose) return;
  const Aabb bounds = BoundsOf(o);
  AabbTree& tree = sets[set];
  const bool fresh = leaf.node < 0;
  if (fresh) {
    leaf.node = tree.Insert(bounds, &o);
    leaf.set = set;
    leaf.serial = tree.node(leaf.node).serial;
    leaf.moved = true;
    moved.push_back({set, leaf.node, leaf.serial, true, {}});
  } else {
    const Aabb before = tree.node(leaf.node).box;
    const Vec3 displacement = bounds.Centre() - tree.node(leaf.node).tight.Centre();
    if (tree.Move(leaf.node, bounds, displacement) && !leaf.moved) {
      leaf.moved = true;
      moved.push_back({set, leaf.node, leaf.serial, false, before});
    }
  }
  leaf.pose = pose;
  leaf.stale = false;
  std::vector<Footprint>& prints = footprints[set];
  if (prints.size() <= static_cast<std::size_t>(leaf.node))
    prints.resize(std::max<std::size_t>(static_cast<std::size_t>(leaf.node) + 1, 256) * 2);
  Footprint& f = prints[static_cast<std::size_t>(leaf.node)];
  Footprint now;
  ReadFootprint(*o.getCollisionShape(), pose, now);
  const AabbTree::Node& n = tree.node(leaf.node);
  now.box = n.box;
  now.serial = n.serial;
  now.stamp = n.stamp;
  if (!fresh && f.upright && now.upright && f.half == now.half) {
    // Every point of the box moved at most as far as its centre did, plus
    // the chord its turn about the vertical swept at the box's corners.
    const float chord = std::hypot(now.xx - f.xx, now.xz - f.xz);
    now.travel =
        f.travel + glm::length(now.origin - f.origin) + chord * std::hypot(now.half.x, now.half.z);
    now.epoch = f.epoch;
  } else {
    now.epoch = ++footprintEpochs;
  }
  f = now;
}

void PhysicsWorld::Impl::RefreshQueuedLeaves() {
  for (int slot : leafQueue) {
    Proxy& p = proxies[slot];
    p.leaf.queued = false;
    if (p.built && p.standalone) UpdateLeaf(p.leaf, *p.standalone, SetOf(p.category));
  }
  leafQueue.clear();
}

void PhysicsWorld::Impl::RefreshLeaves() {
  RefreshQueuedLeaves();
  for (Body& b : bodies) {
    if (!b.rb || !b.body || !b.inWorld) continue;
    UpdateLeaf(b.leaf, *b.body, kSetMoving);
  }
  // After a scene load's worth of new statics, build their trees again.
  for (int s : {kSetStatic, kSetStaticTrigger}) {
    AabbTree& tree = sets[s];
    if (tree.changes() > tree.leafCount() / 4 + 16) tree.Rebuild();
  }
}

void PhysicsWorld::Impl::AddTriggerPair(int setA, int nodeA, int setB, int nodeB) {
  const std::uint64_t key = KeyOf(setA, nodeA, setB, nodeB);
  const std::uint32_t serialA = sets[setA].node(nodeA).serial;
  const std::uint32_t serialB = sets[setB].node(nodeB).serial;
  const int found = pairIndex.Find(key);
  if (found >= 0) {
    TriggerPair& old = triggerPairs[static_cast<std::size_t>(found)];
    const int a = old.set[0] == setA && old.node[0] == nodeA ? 0 : 1;
    if (old.serial[a] == serialA && old.serial[1 - a] == serialB) return;
    // The same tree nodes, but one of them holds a new leaf since.
    CountOffDead(old);
    old = TriggerPair{{setA, setB}, {nodeA, nodeB}, {serialA, serialB}, {0, 0}, false, 0};
    return;
  }
  pairIndex.Put(key, static_cast<int>(triggerPairs.size()));
  triggerPairs.push_back({{setA, setB}, {nodeA, nodeB}, {serialA, serialB}, {0, 0}, false, 0});
}

void PhysicsWorld::Impl::RemoveTriggerPair(std::size_t i) {
  TriggerPair& pair = triggerPairs[i];
  pairIndex.Erase(KeyOf(pair.set[0], pair.node[0], pair.set[1], pair.node[1]));
  if (i + 1 != triggerPairs.size()) {
    pair = triggerPairs.back();
    pairIndex.Put(KeyOf(pair.set[0], pair.node[0], pair.set[1], pair.node[1]), static_cast<int>(i));
  }
  triggerPairs.pop_back();
}

// Whether side k of a pair still holds the leaf the pair was made with.
bool PhysicsWorld::Impl::Live(const TriggerPair& pair, int k) const {
  return footprints[pair.set[k]][static_cast<std::size_t>(pair.node[k])].serial == pair.serial[k];
}

// A pair one of whose leaves went away: its answers were doubted then, or
// ended with its collider, and then the side that stays counts them off.
void PhysicsWorld::Impl::CountOffDead(TriggerPair& pair) {
  if (!pair.touching) return;
  const int n = std::popcount(pair.touching);
  for (int k = 0; k < 2; ++k)
    if (Live(pair, k))
      LeafOf(static_cast<const btCollisionObject*>(sets[pair.set[k]].node(pair.node[k]).item))
          .touches -= n;
  pair.touching = 0;
}

// Whether two upright boxes have moved less, between them, than the margin
// of their last test, so that its answer still stands.
bool PhysicsWorld::Impl::Holds(const TriggerPair& pair, const Footprint& a, const Footprint& b) {
  return pair.holdsUntil >= 0 && a.travel + b.travel < pair.holdsUntil &&
         a.epoch == pair.epoch[0] && b.epoch == pair.epoch[1];
}

void PhysicsWorld::Impl::TestTriggerPair(TriggerPair& pair) {
  const Footprint& fa = footprints[pair.set[0]][static_cast<std::size_t>(pair.node[0])];
  const Footprint& fb = footprints[pair.set[1]][static_cast<std::size_t>(pair.node[1])];
  pair.stamp[0] = fa.stamp;
  pair.stamp[1] = fb.stamp;
  pair.tested = true;
  pair.touching = 0;
  pair.holdsUntil = -1;
  if (fa.upright && fb.upright) {
    // Exact on its own: two boxes inside each other have overlapping bounds.
    float margin = 0;
    pair.touching = UprightBoxesOverlap(fa, fb, margin) ? 1 : 0;
    // A pair within rounding of touching is tested again at its next move.
    const float holds = margin * 0.999f - 1e-3f;
    if (holds > 0) pair.holdsUntil = fa.travel + fb.travel + holds;
    pair.epoch[0] = fa.epoch;
    pair.epoch[1] = fb.epoch;
    return;
  }
  const AabbTree::Node& na = sets[pair.set[0]].node(pair.node[0]);
  const AabbTree::Node& nb = sets[pair.set[1]].node(pair.node[1]);
  if (!na.tight.Overlaps(nb.tight)) return;
  const auto* a = static_cast<const btCollisionObject*>(na.item);
  const auto* b = static_cast<const btCollisionObject*>(nb.item);
  // Triggers stand alone, so at most one side is a body of several shapes.
  if (a->getCollisionShape()->isCompound()) std::swap(a, b);
  const btCollisionShape& sa = *a->getCollisionShape();
  const btCollisionShape& sb = *b->getCollisionShape();
  if (!sb.isCompound()) {
    pair.touching = ShapesOverlap(sa, a->getWorldTransform(), sb, b->getWorldTransform()) ? 1 : 0;
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(sb);
  const int n = std::min(compound.getNumChildShapes(), 64);
  for (int i = 0; i < n; ++i) {
    const btTransform child = b->getWorldTransform() * compound.getChildTransform(i);
    if (ShapesOverlap(sa, a->getWorldTransform(), *compound.getChildShape(i), child))
      pair.touching |= std::uint64_t(1) << i;
  }
}

namespace {
// The two sides of a pair as back-end objects, the one of several shapes
// (a body) second.
std::pair<const btCollisionObject*, const btCollisionObject*> SidesOf(
    const AabbTree (&sets)[kSetCount], const TriggerPair& pair) {
  const auto* a = static_cast<const btCollisionObject*>(sets[pair.set[0]].node(pair.node[0]).item);
  const auto* b = static_cast<const btCollisionObject*>(sets[pair.set[1]].node(pair.node[1]).item);
  if (a->getCollisionShape()->isCompound()) std::swap(a, b);
  return {a, b};
}

PairKey Ordered(Collider* a, Collider* b) {
  if (b < a) std::swap(a, b);
  return {a, b, true, -1, nullptr};
}
}  // namespace

// Turns what changed in a pair's answer into enters and exits of the
// colliders, each told once however many ways they meet.
void PhysicsWorld::Impl::Tell(const TriggerPair& pair, std::uint64_t before) {
  const auto [a, b] = SidesOf(sets, pair);
  const bool compound = b->getCollisionShape()->isCompound();
  for (std::uint64_t changed = before ^ pair.touching; changed; changed &= changed - 1) {
    const int i = std::countr_zero(changed);
    Collider* c0 = ColliderOf(a, -1);
    Collider* c1 = ColliderOf(b, compound ? i : -1);
    if (!c0 || !c1 || c0 == c1) continue;
    const PairKey k = Ordered(c0, c1);
    if (pair.touching >> i & 1) {
      if (reported.Insert(k.a, k.b))
        events.push_back({Event::TriggerEnter, Ref<Collider>(k.a), Ref<Collider>(k.b), {}});
    } else if (reported.Erase(k.a, k.b)) {
      events.push_back({Event::TriggerExit, Ref<Collider>(k.a), Ref<Collider>(k.b), {}});
    }
  }
  const int delta = std::popcount(pair.touching) - std::popcount(before);
  LeafOf(a).touches += delta;
  LeafOf(b).touches += delta;
}

// A pair whose leaf goes away: the colliders it saw touching are checked
// again after the next step.
void PhysicsWorld::Impl::Doubt(TriggerPair& pair) {
  const auto [a, b] = SidesOf(sets, pair);
  const bool compound = b->getCollisionShape()->isCompound();
  for (std::uint64_t bits = pair.touching; bits; bits &= bits - 1) {
    Collider* c0 = ColliderOf(a, -1);
    Collider* c1 = ColliderOf(b, compound ? std::countr_zero(bits) : -1);
    if (c0 && c1 && c0 != c1) doubts.push_back(Ordered(c0, c1));
  }
  const int n = std::popcount(pair.touching);
  LeafOf(a).touches -= n;
  LeafOf(b).touches -= n;
  pair.touching = 0;
}

// A body's shapes are about to be numbered afresh: its pairs' answers move
// to the new numbers; a shape that left makes its pairs doubtful.
void PhysicsWorld::Impl::RemapTouches(Body& b) {
  if (b.leaf.node < 0 || b.leaf.touches == 0) return;
  for (TriggerPair& pair : triggerPairs) {
    const int k = pair.set[0] == b.leaf.set && pair.node[0] == b.leaf.node ? 0 : 1;
    if (!pair.touching || pair.set[k] != b.leaf.set || pair.node[k] != b.leaf.node ||
        pair.serial[k] != b.leaf.serial || !Live(pair, 1 - k))
      continue;
    const auto* other =
        static_cast<const btCollisionObject*>(sets[pair.set[1 - k]].node(pair.node[1 - k]).item);
    Collider* trigger = ColliderOf(other, -1);
    std::uint64_t moved = 0;
    int lost = 0;
    for (std::uint64_t bits = pair.touching; bits; bits &= bits - 1) {
      const auto old = static_cast<std::size_t>(std::countr_zero(bits));
      Collider* c = old < b.mapped.size() ? b.mapped[old] : nullptr;
      int now = -1;
      for (std::size_t i = 0; i < b.children.size() && i < 64; ++i)
        if (c && proxies[b.children[i]].collider == c) now = static_cast<int>(i);
      if (now >= 0) {
        moved |= std::uint64_t(1) << now;
      } else {
        ++lost;
        if (c && trigger && c != trigger) doubts.push_back(Ordered(trigger, c));
      }
    }
    pair.touching = moved;
    b.leaf.touches -= lost;
    LeafOf(other).touches -= lost;
  }
}

bool PhysicsWorld::Impl::StillTouching(Collider* a, Collider* b) const {
  struct Placed {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    int set = -1;
  };
  auto place = [&](const Collider* c) {
    Placed out;
    if (c->proxy_ < 0) return out;
    const Proxy& p = proxies[c->proxy_];
    if (!p.built) return out;
    if (p.standalone) {
      out.shape = p.standalone->getCollisionShape();
      out.pose = p.standalone->getWorldTransform();
      out.set = SetOf(p.category);
    } else if (p.body >= 0 && bodies[p.body].body && p.child >= 0) {
      const Body& body = bodies[p.body];
      out.set = kSetMoving;
      out.pose = body.body->getWorldTransform();
      if (body.shape == body.compound.get()) {
        out.shape = body.compound->getChildShape(p.child);
        out.pose = out.pose * body.compound->getChildTransform(p.child);
      } else {
        out.shape = body.shape;
      }
    }
    return out;
  };
  const Placed pa = place(a), pb = place(b);
  if (!pa.shape || !pb.shape) return false;
  bool partners = false;
  for (const int* s = kPartners[pa.set]; *s >= 0; ++s) partners |= *s == pb.set;
  return partners && ShapesOverlap(*pa.shape, pa.pose, *pb.shape, pb.pose);
}

void PhysicsWorld::Impl::ResolveDoubts() {
  for (const PairKey& k : doubts) {
    if (!reported.Contains(k.a, k.b) || StillTouching(k.a, k.b)) continue;
    reported.Erase(k.a, k.b);
    events.push_back({Event::TriggerExit, Ref<Collider>(k.a), Ref<Collider>(k.b), {}});
  }
  doubts.clear();
}

void PhysicsWorld::Impl::FindTriggerTouches() {
  RefreshLeaves();
  for (const Moved& m : moved) {
    const AabbTree::Node& n = sets[m.set].node(m.node);
    if (n.serial != m.serial) continue;  // gone since
    LeafOf(static_cast<const btCollisionObject*>(n.item)).moved = false;
    const Aabb box = n.box;
    for (const int* s = kPartners[m.set]; *s >= 0; ++s) {
      const int partner = *s;
      const AabbTree& tree = sets[partner];
      tree.Query(box, [&](int other) {
        if (partner == m.set && other == m.node) return;
        // A partner that stayed put and met the old bounds already has its
        // pair: every overlap of stored bounds had one at the last pass.
        const AabbTree::Node& o = tree.node(other);
        if (!m.fresh && o.placed <= passVersion[partner] && o.box.Overlaps(m.before)) return;
        AddTriggerPair(m.set, m.node, partner, other);
      });
    }
  }
  moved.clear();
  for (int s = 0; s < kSetCount; ++s) passVersion[s] = sets[s].version();
  for (std::size_t i = 0; i < triggerPairs.size();) {
    TriggerPair& pair = triggerPairs[i];
    const Footprint& na = footprints[pair.set[0]][static_cast<std::size_t>(pair.node[0])];
    const Footprint& nb = footprints[pair.set[1]][static_cast<std::size_t>(pair.node[1])];
    if (na.serial != pair.serial[0] || nb.serial != pair.serial[1]) {
      CountOffDead(pair);  // a leaf went away
      RemoveTriggerPair(i);
      continue;
    }
    if (!na.box.Overlaps(nb.box)) {
      if (pair.touching) Doubt(pair);
      RemoveTriggerPair(i);
      continue;
    }
    if (!pair.tested || pair.stamp[0] != na.stamp || pair.stamp[1] != nb.stamp) {
      if (pair.tested && Holds(pair, na, nb)) {
        pair.stamp[0] = na.stamp;
        pair.stamp[1] = nb.stamp;
      } else {
        const std::uint64_t before = pair.touching;
        TestTriggerPair(pair);
        if (pair.touching != before) Tell(pair, before);
      }
    }
    ++i;
  }
  ResolveDoubts();
}

}  // namespace zarn
