#pragma once
// A tree of axis-aligned boxes for the physics layer's own passes: which
// colliders may touch a trigger, and which a ray may meet. Leaves keep their
// node index for as long as they live. A tree with a margin stores fattened
// bounds, so that a leaf moving a little inside them leaves the tree alone;
// a tree without one (the things that never move) is rebuilt from scratch
// after a burst of changes, since a tree built in one go answers faster
// than one grown leaf by leaf.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace zarn::physics_detail {

struct Aabb {
  Vec3 lo{0}, hi{0};

  [[nodiscard]] bool Overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y && lo.z <= o.hi.z &&
           o.lo.z <= hi.z;
  }
  [[nodiscard]] bool Contains(const Aabb& o) const {
    return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && o.hi.x <= hi.x && o.hi.y <= hi.y &&
           o.hi.z <= hi.z;
  }
  // Half the surface area: what a query pays to look inside.
  [[nodiscard]] float Cost() const {
    const Vec3 d = hi - lo;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
  [[nodiscard]] Vec3 Centre() const { return (lo + hi) * 0.5f; }
  [[nodiscard]] static Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
  }
};

class AabbTree {
 public:
  struct Node {
    Aabb box;    // fattened for a leaf of a tree with a margin
    Aabb tight;  // a leaf's own bounds
    int parent = -1;
    int child[2] = {-1, -1};  // a leaf has none
    int height = -1;          // -1: free
    void* item = nullptr;
    std::uint32_t serial = 0;  // 0: free; new for every leaf inserted
    std::uint32_t stamp = 0;   // counts a leaf's moves
    std::uint64_t placed = 0;  // the tree's version when the stored bounds last changed
    [[nodiscard]] bool leaf() const { return child[0] < 0; }
  };

  explicit AabbTree(float margin = 0) : margin_(margin) {}

  int Insert(const Aabb& tight, void* item);
  void Remove(int leaf);
  // New bounds for a leaf that moved by `displacement` (or turned, or
  // changed shape). True when its stored bounds had to change (the leaf may
  // meet new neighbours).
  bool Move(int leaf, const Aabb& tight, const Vec3& displacement);
  // Builds the tree again over the same leaves, splitting by surface area.
  void Rebuild();

  // Calls f(leaf) for every leaf whose stored bounds overlap `box`.
  template <class F>
  void Query(const Aabb& box, F&& f) const {
    if (root_ < 0) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const int i = stack_.back();
      stack_.pop_back();
      const Node& n = nodes_[static_cast<std::size_t>(i)];
      if (!n.box.Overlaps(box)) continue;
      if (n.leaf()) {
        f(i);
      } else {
        stack_.push_back(n.child[1]);
        stack_.push_back(n.child[0]);
      }
    }
  }

  [[nodiscard]] int root() const { return root_; }
  [[nodiscard]] const Node& node(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] int leafCount() const { return leaves_; }
  [[nodiscard]] bool empty() const { return root_ < 0; }
  // Leaves inserted or moved since the last rebuild.
  [[nodiscard]] int changes() const { return changes_; }
  // Counts every change of the stored bounds.
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  int Allocate();
  void Free(int i);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);
  void Refit(int i);
  int BuildRange(int* first, int count);

  float margin_;
  std::vector<Node> nodes_;
  int free_ = -1;  // free list through child[1]
  int root_ = -1;
  int leaves_ = 0;
  int changes_ = 0;
  std::uint64_t version_ = 0;
  std::uint32_t serials_ = 0;
  mutable std::vector<int> stack_;
  std::vector<int> scratch_, internal_;
  std::vector<float> areas_;
};

}  // namespace zarn::physics_detail
