#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/AabbTree.h"

namespace zarn::physics_detail {

// A tree copied for walking along rays, for the trees of things that never
// move: each node holds both children's bounds, laid out so that the sign
// of the ray's direction picks the near and far planes, and the nodes lie
// in walking order. Built again whenever its tree changed.
class RayTree {
 public:
  // One cache line each.
  struct alignas(64) Node {
    float bounds[3][2][2];  // axis, low or high, child
    int child[2];           // >= 0 a node, < 0 the leaf ~child
  };

  void Build(const AabbTree& tree);
  [[nodiscard]] bool current(const AabbTree& tree) const {
    return built_ && version_ == tree.version();
  }
  [[nodiscard]] const std::vector<Node>& nodes() const { return nodes_; }
  [[nodiscard]] const std::vector<void*>& items() const { return items_; }
  [[nodiscard]] const Aabb& bounds() const { return bounds_; }
  // Nodes on the longest way down: what a walk's stack can hold at most.
  [[nodiscard]] int depth() const { return depth_; }

 private:
  int Copy(const AabbTree& tree, int index, int depth);

  std::vector<Node> nodes_;
  std::vector<void*> items_;
  Aabb bounds_;
  bool built_ = false;
  std::uint64_t version_ = 0;
  int depth_ = 0;
};

}  // namespace zarn::physics_detail
