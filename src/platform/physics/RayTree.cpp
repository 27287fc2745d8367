/*
 * Folds a binary AabbTree into nodes of up to four children, kept in one flat array, with the
 * leaves' items in a second. Build starts afresh from the root, and Copy recurses depth first,
 * adding a node before its children and handing back its index for the parent to store.
 */
#include "platform/physics/RayTree.h"

#include <algorithm>
#include <limits>

namespace zarn::physics_detail {

void RayTree::Build(const AabbTree& tree) {
  nodes_.clear();
  items_.clear();
  depth_ = 1;
  built_ = true;
  // Noted before the early returns, so current() also holds for an empty or one-leaf tree.
  version_ = tree.version();
  if (tree.empty()) return;
  bounds_ = tree.node(tree.root()).box;
  // A lone leaf gives one item and no nodes, so a walk cannot start at node 0.
  if (tree.node(tree.root()).leaf()) {
    items_.emplace_back().item = tree.node(tree.root()).item;
    return;
  }
  Copy(tree, tree.root(), 1);
}

int RayTree::Copy(const AabbTree& tree, int index, int depth) {
  depth_ = std::max(depth_, depth);
  // Open the widest inner node among the children until four are found:
  // the boxes a ray is likeliest to enter get the shortest way down.
  int kids[kWidth] = {tree.node(index).child[0], tree.node(index).child[1]};
  int count = 2;
  while (count < kWidth) {
    int widest = -1;
    float cost = -1;
    for (int k = 0; k < count; ++k) {
      const AabbTree::Node& c = tree.node(kids[k]);
      if (!c.leaf() && c.box.Cost() > cost) {
        cost = c.box.Cost();
        widest = k;
      }
    }
    if (widest < 0) break;
    const AabbTree::Node& c = tree.node(kids[widest]);
    kids[widest] = c.child[0];
    kids[count++] = c.child[1];
  }

  const int at = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (int k = 0; k < kWidth; ++k) {
    Node& n = nodes_[static_cast<std::size_t>(at)];
    for (int a = 0; a < 3; ++a) {
      n.bounds[a][0][k] = k < count ? tree.node(kids[k]).box.lo[a] : kInf;
      n.bounds[a][1][k] = k < count ? tree.node(kids[k]).box.hi[a] : -kInf;
    }
    n.child[k] = kNone;
  }
  for (int k = 0; k < count; ++k) {
    const AabbTree::Node& c = tree.node(kids[k]);
    int child;
    if (c.leaf()) {
      // Leaves count down from -1: item 0 is stored as -1, item 3 as -4.
      child = ~static_cast<int>(items_.size());
      items_.emplace_back().item = c.item;
    } else {
      child = Copy(tree, kids[k], depth + 1);
    }
    // Looked up again by index, as the recursion may have moved nodes_.
    nodes_[static_cast<std::size_t>(at)].child[k] = child;
  }
  return at;
}

}  // namespace zarn::physics_detail
