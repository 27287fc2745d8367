#include "platform/physics/RayTree.h"

#include <algorithm>

namespace zarn::physics_detail {

void RayTree::Build(const AabbTree& tree) {
  nodes_.clear();
  items_.clear();
  depth_ = 1;
  built_ = true;
  version_ = tree.version();
  if (tree.empty()) return;
  bounds_ = tree.node(tree.root()).box;
  if (tree.node(tree.root()).leaf()) {
    items_.push_back(tree.node(tree.root()).item);
    return;
  }
  Copy(tree, tree.root(), 1);
}

int RayTree::Copy(const AabbTree& tree, int index, int depth) {
  depth_ = std::max(depth_, depth + 1);
  const int at = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  const AabbTree::Node& from = tree.node(index);
  for (int k = 0; k < 2; ++k) {
    const AabbTree::Node& c = tree.node(from.child[k]);
    for (int a = 0; a < 3; ++a) {
      nodes_[static_cast<std::size_t>(at)].bounds[a][0][k] = c.box.lo[a];
      nodes_[static_cast<std::size_t>(at)].bounds[a][1][k] = c.box.hi[a];
    }
    int child;
    if (c.leaf()) {
      child = ~static_cast<int>(items_.size());
      items_.push_back(c.item);
    } else {
      child = Copy(tree, from.child[k], depth + 1);
    }
    nodes_[static_cast<std::size_t>(at)].child[k] = child;
  }
  return at;
}

}  // namespace zarn::physics_detail
