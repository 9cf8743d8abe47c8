// A sequence of nodes kept as a balanced search tree (a treap whose nodes count their
// subtree): inserting or removing a node anywhere, the place of a node and the node at a
// place each take logarithmic steps, stepping to the next node constant ones on average. The
// nodes derive from RankLink and belong to their owner; the tree only links them. The
// container keeps each level of its records in one, so that folders of thousands stay fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pm {

class RankLink {
public:
  RankLink() = default;
  RankLink(const RankLink&) = delete;
  RankLink& operator=(const RankLink&) = delete;

private:
  friend class RankTree;
  RankLink* parent_ = nullptr;
  RankLink* left_ = nullptr;
  RankLink* right_ = nullptr;
  std::uint32_t size_ = 1;  // nodes in the subtree
  std::uint32_t priority_ = 0;
};

class RankTree {
public:
  RankTree() = default;
  RankTree(const RankTree&) = delete;
  RankTree& operator=(const RankTree&) = delete;

  std::size_t size() const { return root_ != nullptr ? root_->size_ : 0; }
  bool empty() const { return root_ == nullptr; }
  RankLink* first() const;
  RankLink* last() const;
  static RankLink* next(const RankLink* node);
  static RankLink* prev(const RankLink* node);
  // The node at a place, or null past the end.
  RankLink* at(std::size_t index) const;
  // The place of a node of this tree.
  static std::size_t indexOf(const RankLink* node);

  // Links a node that is in no tree before another (at the end for null).
  void insertBefore(RankLink* node, RankLink* before);
  // Links a node after every node that does not sort after it (the upper bound in an
  // ordered sequence); less(a, b) compares two nodes.
  template <class Less>
  void insertOrdered(RankLink* node, Less less);
  void erase(RankLink* node);
  // Replaces the sequence by these nodes in this order, in linear steps.
  void assign(const std::vector<RankLink*>& nodes);
  // Forgets every node (they are free to be linked again).
  void clear() { root_ = nullptr; }

private:
  static std::size_t sizeOf(const RankLink* n) { return n != nullptr ? n->size_ : 0; }
  static void recount(RankLink* node);
  void reset(RankLink* node);
  // Counts a new leaf in its ancestors and lifts it to its place in the heap of priorities.
  void settle(RankLink* leaf);
  void rotateUp(RankLink* node);

  RankLink* root_ = nullptr;
  std::uint64_t seed_ = 0;
};

template <class Less>
void RankTree::insertOrdered(RankLink* node, Less less) {
  reset(node);
  if (root_ == nullptr) {
    root_ = node;
    return;
  }
  RankLink* at = root_;
  for (;;) {
    RankLink*& child = less(node, at) ? at->left_ : at->right_;
    if (child == nullptr) {
      child = node;
      node->parent_ = at;
      break;
    }
    at = child;
  }
  settle(node);
}

}  // namespace pm
