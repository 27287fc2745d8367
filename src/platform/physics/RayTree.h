#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/AabbTree.h"

namespace zarn {
class Collider;
}

namespace zarn::physics_detail {

// A tree copied for walking along rays, for the trees of things that never
// move. Each node holds up to four children's bounds (a binary tree's
// nodes folded two levels into one, so a walk takes half the steps and
// tests four boxes in one go), laid out so that the sign of the ray's
// direction picks the near and far planes; the nodes lie in walking order.
// Built again whenever its tree changed.
class RayTree {
 public:
  static constexpr int kWidth = 4;
  // An unused slot: bounds no ray can enter.
  static constexpr int kNone = 0x7fffffff;

  // Two cache lines each.
  struct alignas(64) Node {
    float bounds[3][2][kWidth];  // axis, low or high, child
    int child[kWidth];           // >= 0 a node, < 0 the leaf ~child, kNone unused
  };

  // A leaf, with what a ray needs of its collider kept beside it, so that
  // a walk reads one line per leaf it enters instead of the collider's
  // scattered back-end records. Only the leaf's item is filled by Build;
  // the rest is the caller's (see `Item::Kind`).
  struct alignas(64) Item {
    // kOther: test the back-end object itself. kBox: a box lying along the
    // world axes, `origin` ± `half`. kSphere: `origin`, radius `half[0]`.
    enum Kind : std::uint8_t { kOther, kBox, kSphere };
    void* item = nullptr;
    Collider* collider = nullptr;
    ObjectId owner{};
    Kind kind = kOther;
    float origin[3] = {0, 0, 0};
    float half[3] = {0, 0, 0};
  };

  void Build(const AabbTree& tree);
  [[nodiscard]] bool current(const AabbTree& tree) const {
    return built_ && version_ == tree.version();
  }
  [[nodiscard]] const std::vector<Node>& nodes() const { return nodes_; }
  [[nodiscard]] const std::vector<Item>& items() const { return items_; }
  [[nodiscard]] std::vector<Item>& items() { return items_; }
  [[nodiscard]] const Aabb& bounds() const { return bounds_; }
  // Nodes on the longest way down.
  [[nodiscard]] int depth() const { return depth_; }
  // What a walk's stack can hold at most: a node puts back all of its
  // children but the one it goes on with.
  [[nodiscard]] int stackSize() const { return depth_ * (kWidth - 1) + 1; }

 private:
  int Copy(const AabbTree& tree, int index, int depth);

  std::vector<Node> nodes_;
  std::vector<Item> items_;
  Aabb bounds_;
  bool built_ = false;
  std::uint64_t version_ = 0;
  int depth_ = 0;
};

}  // namespace zarn::physics_detail
