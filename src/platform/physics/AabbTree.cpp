/*
 * Keeps a binary tree of boxes in one node array, where a parent has two children and a box
 * covering both. Insert and Move place a leaf through InsertLeaf, Remove and Move take it out
 * through RemoveLeaf, and both helpers then climb towards the root, calling Balance and Refit at
 * each level. Rebuild drops the parents and has BuildRange make new ones over the same leaves,
 * whose indices survive. Allocate may grow the array and move the nodes, so indices are what carry
 * over such a call, not references.
 */
#include "platform/physics/AabbTree.h"

#include <algorithm>

namespace zarn::physics_detail {

int AabbTree::Allocate() {
  if (free_ < 0) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
  }
  const int i = free_;
  free_ = nodes_[static_cast<std::size_t>(i)].child[1];
  nodes_[static_cast<std::size_t>(i)] = Node{};
  return i;
}

// The default Node has height -1, which is how Rebuild recognises a free slot; child[1] then
// serves as the link to the next one.
void AabbTree::Free(int i) {
  Node& n = nodes_[static_cast<std::size_t>(i)];
  n = Node{};
  n.child[1] = free_;
  free_ = i;
}

int AabbTree::Insert(const Aabb& tight, void* item) {
  const int i = Allocate();
  Node& n = nodes_[static_cast<std::size_t>(i)];
  n.tight = tight;
  n.box = {tight.lo - Vec3(margin_), tight.hi + Vec3(margin_)};
  n.item = item;
  n.height = 0;
  // Serial 0 stands for a free node, so the counter steps over it when its 32 bits wrap round.
  if (++serials_ == 0) ++serials_;
  n.serial = serials_;
  InsertLeaf(i);
  ++leaves_;
  ++changes_;
  // Indexed afresh, because InsertLeaf may have grown the array and left `n` dangling.
  nodes_[static_cast<std::size_t>(i)].placed = ++version_;
  return i;
}

void AabbTree::Remove(int leaf) {
  ++version_;
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves_;
}

bool AabbTree::Move(int leaf, const Aabb& tight, const Vec3& displacement) {
  Node& n = nodes_[static_cast<std::size_t>(leaf)];
  // The tight bounds and the stamp change even when the tree does not, so a false result still
  // records the move.
  n.tight = tight;
  ++n.stamp;
  // Without a margin the stored box must match exactly, so a leaf that shrinks is placed again
  // too; with one, a shrunken leaf keeps its larger box.
  const bool holds =
      margin_ > 0 ? n.box.Contains(tight) : n.box.lo == tight.lo && n.box.hi == tight.hi;
  if (holds) return false;
  RemoveLeaf(leaf);
  Aabb fat{tight.lo - Vec3(margin_), tight.hi + Vec3(margin_)};
  if (margin_ > 0) {
    // Reach ahead along the motion, so that a steady walk re-enters the
    // tree every few steps rather than at every one.
    const Vec3 ahead = displacement * 2.f;
    // Only the side facing the motion reaches further: with a margin of 0.1 and a step of 0.5
    // along x, hi.x gains 0.1 + 1.0 while lo.x drops by 0.1 alone.
    fat.lo += glm::min(ahead, Vec3(0));
    fat.hi += glm::max(ahead, Vec3(0));
  }
  nodes_[static_cast<std::size_t>(leaf)].box = fat;
  InsertLeaf(leaf);
  ++changes_;
  nodes_[static_cast<std::size_t>(leaf)].placed = ++version_;
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[static_cast<std::size_t>(leaf)].parent = -1;
    return;
  }
  const Aabb box = nodes_[static_cast<std::size_t>(leaf)].box;
  // Go down the cheaper side until pairing with the node here costs less.
  int index = root_;
  while (!nodes_[static_cast<std::size_t>(index)].leaf()) {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    const float area = n.box.Cost();
    const float combined = Aabb::Union(n.box, box).Cost();
    // Pairing here adds a parent of the combined size; going down instead makes this node grow,
    // which either child inherits. If the node costs 5 and 10 with the new box, pairing costs 20
    // and a step down starts at 10.
    const float cost = 2 * combined;
    const float inherited = 2 * (combined - area);
    float childCost[2];
    for (int k = 0; k < 2; ++k) {
      const Node& c = nodes_[static_cast<std::size_t>(n.child[k])];
      const float grown = Aabb::Union(c.box, box).Cost();
      // A leaf child would need a new parent of the full grown size, while an inner child is
      // charged only for its growth.
      childCost[k] = (c.leaf() ? grown : grown - c.box.Cost()) + inherited;
    }
    if (cost < childCost[0] && cost < childCost[1]) break;
    index = childCost[0] < childCost[1] ? n.child[0] : n.child[1];
  }
  const int sibling = index;
  const int oldParent = nodes_[static_cast<std::size_t>(sibling)].parent;
  const int parent = Allocate();
  {
    Node& p = nodes_[static_cast<std::size_t>(parent)];
    const Node& s = nodes_[static_cast<std::size_t>(sibling)];
    p.parent = oldParent;
    p.box = Aabb::Union(box, s.box);
    p.height = s.height + 1;
    p.child[0] = sibling;
    p.child[1] = leaf;
  }
  if (oldParent >= 0) {
    Node& op = nodes_[static_cast<std::size_t>(oldParent)];
    op.child[op.child[0] == sibling ? 0 : 1] = parent;
  } else {
    root_ = parent;
  }
  nodes_[static_cast<std::size_t>(sibling)].parent = parent;
  nodes_[static_cast<std::size_t>(leaf)].parent = parent;
  // Goes bottom up because Refit reads the children's boxes and heights. Balance may lift another
  // node into this place, so the climb continues from the index it returns.
  for (int i = parent; i >= 0;) {
    i = Balance(i);
    Refit(i);
    i = nodes_[static_cast<std::size_t>(i)].parent;
  }
}

// The sibling takes the place of the parent, whose slot is freed. The leaf keeps its own slot and
// an outdated parent index until Move inserts it again or Remove frees it.
void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int parent = nodes_[static_cast<std::size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<std::size_t>(parent)];
  const int grand = p.parent;
  const int sibling = p.child[0] == leaf ? p.child[1] : p.child[0];
  if (grand >= 0) {
    Node& g = nodes_[static_cast<std::size_t>(grand)];
    g.child[g.child[0] == parent ? 0 : 1] = sibling;
    nodes_[static_cast<std::size_t>(sibling)].parent = grand;
    Free(parent);
    for (int i = grand; i >= 0;) {
      i = Balance(i);
      Refit(i);
      i = nodes_[static_cast<std::size_t>(i)].parent;
    }
  } else {
    // The sibling's box and height still hold, and nothing is left above it to refit.
    root_ = sibling;
    nodes_[static_cast<std::size_t>(sibling)].parent = -1;
    Free(parent);
  }
}

void AabbTree::Refit(int i) {
  Node& n = nodes_[static_cast<std::size_t>(i)];
  const Node& a = nodes_[static_cast<std::size_t>(n.child[0])];
  const Node& b = nodes_[static_cast<std::size_t>(n.child[1])];
  n.box = Aabb::Union(a.box, b.box);
  n.height = 1 + std::max(a.height, b.height);
}

// Lifts the taller grandchild when one side is more than one level deeper,
// which keeps the tree's depth logarithmic however the leaves arrive.
int AabbTree::Balance(int ia) {
  Node& a = nodes_[static_cast<std::size_t>(ia)];
  if (a.leaf() || a.height < 2) return ia;
  const int ib = a.child[0], ic = a.child[1];
  Node& b = nodes_[static_cast<std::size_t>(ib)];
  Node& c = nodes_[static_cast<std::size_t>(ic)];
  // Say b has height 0 and c height 2: the difference is 2, so c rises. If c's children have
  // heights 1 and 0, it keeps the first and hands the second to `a`, which ends at height 1 with c
  // at 2, where `a` stood at 3.
  const int balance = c.height - b.height;
  // `up` is the taller child, `stay` the other; `up`'s children decide which
  // of them comes along.
  auto rotate = [&](int iup, int side) {
    Node& up = nodes_[static_cast<std::size_t>(iup)];
    const int istay = a.child[1 - side];
    const int ifirst = up.child[0], isecond = up.child[1];
    Node& first = nodes_[static_cast<std::size_t>(ifirst)];
    Node& second = nodes_[static_cast<std::size_t>(isecond)];
    up.child[0] = ia;
    up.parent = a.parent;
    a.parent = iup;
    if (up.parent >= 0) {
      Node& pp = nodes_[static_cast<std::size_t>(up.parent)];
      pp.child[pp.child[0] == ia ? 0 : 1] = iup;
    } else {
      root_ = iup;
    }
    const Node& stay = nodes_[static_cast<std::size_t>(istay)];
    const bool firstTaller = first.height > second.height;
    const int ikeep = firstTaller ? ifirst : isecond;  // stays under `up`
    const int igive = firstTaller ? isecond : ifirst;  // moves under `a`
    Node& keep = nodes_[static_cast<std::size_t>(ikeep)];
    Node& give = nodes_[static_cast<std::size_t>(igive)];
    up.child[1] = ikeep;
    a.child[side] = igive;
    give.parent = ia;
    // `a` now hangs below `up`, so its box and height must be settled first.
    a.box = Aabb::Union(stay.box, give.box);
    a.height = 1 + std::max(stay.height, give.height);
    up.box = Aabb::Union(a.box, keep.box);
    up.height = 1 + std::max(a.height, keep.height);
    return iup;
  };
  if (balance > 1) return rotate(ic, 1);
  if (balance < -1) return rotate(ib, 0);
  return ia;
}

void AabbTree::Rebuild() {
  changes_ = 0;
  ++version_;
  if (root_ < 0) return;
  scratch_.clear();
  internal_.clear();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    const Node& n = nodes_[static_cast<std::size_t>(i)];
    // Has to come before leaf(), which is also true for a free slot since its child[0] is -1.
    if (n.height < 0) continue;
    if (n.leaf())
      scratch_.push_back(i);
    else
      internal_.push_back(i);
  }
  // Freed highest first, so that the new nodes come out in ascending order:
  // a parent and its first child end up near each other in memory.
  for (auto it = internal_.rbegin(); it != internal_.rend(); ++it) Free(*it);
  // A tree of n leaves has n - 1 parents, just as many as were freed above, so the array does not
  // grow here.
  root_ = BuildRange(scratch_.data(), static_cast<int>(scratch_.size()));
  nodes_[static_cast<std::size_t>(root_)].parent = -1;
}

// Needs at least one leaf, reorders the range in place and returns the subtree's root, whose
// parent the caller sets.
int AabbTree::BuildRange(int* first, int count) {
  if (count == 1) return first[0];
  Aabb centres{nodes_[static_cast<std::size_t>(first[0])].box.Centre(),
               nodes_[static_cast<std::size_t>(first[0])].box.Centre()};
  for (int k = 1; k < count; ++k) {
    const Vec3 c = nodes_[static_cast<std::size_t>(first[k])].box.Centre();
    centres.lo = glm::min(centres.lo, c);
    centres.hi = glm::max(centres.hi, c);
  }
  const Vec3 extent = centres.hi - centres.lo;
  const int axis =
      extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  // Boxes that all share one centre cannot be ordered, so they are cut by count, 5 into 2 and 3.
  int split = count / 2;
  if (extent[axis] > 0) {
    std::sort(first, first + count, [&](int a, int b) {
      return nodes_[static_cast<std::size_t>(a)].box.Centre()[axis] <
             nodes_[static_cast<std::size_t>(b)].box.Centre()[axis];
    });
    // The split that leaves the two halves the least surface to search.
    areas_.resize(static_cast<std::size_t>(count));
    // Sweeping from the far end, areas_[k] becomes the cost of the box around leaves k and up,
    // times their number.
    Aabb run = nodes_[static_cast<std::size_t>(first[count - 1])].box;
    for (int k = count - 1; k > 0; --k) {
      run = Aabb::Union(run, nodes_[static_cast<std::size_t>(first[k])].box);
      areas_[static_cast<std::size_t>(k)] = run.Cost() * static_cast<float>(count - k);
    }
    run = nodes_[static_cast<std::size_t>(first[0])].box;
    float best = -1;
    for (int k = 1; k < count; ++k) {
      // Unit cubes starting at x = 0, 1 and 10 give 3 * 1 + 21 * 2 = 45 for k = 1 and 5 * 2 + 3 *
      // 1 = 13 for k = 2, so the far cube is split off.
      const float cost = run.Cost() * static_cast<float>(k) + areas_[static_cast<std::size_t>(k)];
      if (best < 0 || cost < best) {
        best = cost;
        split = k;
      }
      run = Aabb::Union(run, nodes_[static_cast<std::size_t>(first[k])].box);
    }
  }
  const int parent = Allocate();
  // The recursion overwrites areas_, which is no longer needed once `split` is chosen.
  const int left = BuildRange(first, split);
  const int right = BuildRange(first + split, count - split);
  Node& p = nodes_[static_cast<std::size_t>(parent)];
  p.child[0] = left;
  p.child[1] = right;
  nodes_[static_cast<std::size_t>(left)].parent = parent;
  nodes_[static_cast<std::size_t>(right)].parent = parent;
  Refit(parent);
  return parent;
}

}  // namespace zarn::physics_detail
