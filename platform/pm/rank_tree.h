// A sequence of nodes kept as a balanced search tree (a treap whose nodes count their
// subtree): inserting or removing a node anywhere, the place of a node and the node at a
// place each take logarithmic steps. Beside the tree the nodes are linked in order, so that
// the first and last node and the step to the next or previous one are one link each. The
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
  // In order; last, beside the fields a derived node reads as it steps.
  RankLink* next_ = nullptr;
  RankLink* prev_ = nullptr;
};

class RankTree {
public:
  RankTree() = default;
  RankTree(const RankTree&) = delete;
  RankTree& operator=(const RankTree&) = delete;

  std::size_t size() const { return root_ != nullptr ? root_->size_ : 0; }
  bool empty() const { return root_ == nullptr; }
  RankLink* first() const { return first_; }
  RankLink* last() const { return last_; }
  static RankLink* next(const RankLink* node) { return node->next_; }
  static RankLink* prev(const RankLink* node) { return node->prev_; }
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
  void clear() { root_ = first_ = last_ = nullptr; }

private:
  static std::size_t sizeOf(const RankLink* n) { return n != nullptr ? n->size_ : 0; }
  static void recount(RankLink* node);
  void reset(RankLink* node);
  // Links a node into the order between two neighbours (null at an end).
  void thread(RankLink* node, RankLink* prev, RankLink* next);
  // Counts a new leaf in its ancestors and lifts it to its place in the heap of priorities.
  void settle(RankLink* leaf);
  void rotateUp(RankLink* node);

  RankLink* root_ = nullptr;
  RankLink* first_ = nullptr;
  RankLink* last_ = nullptr;
  std::uint64_t seed_ = 0;
};

template <class Less>
void RankTree::insertOrdered(RankLink* node, Less less) {
  reset(node);
  if (root_ == nullptr) {
    root_ = node;
    thread(node, nullptr, nullptr);
    return;
  }
  RankLink* at = root_;
  for (;;) {
    if (less(node, at)) {
      if (at->left_ == nullptr) {
        at->left_ = node;
        thread(node, at->prev_, at);
        break;
      }
      at = at->left_;
    } else {
      if (at->right_ == nullptr) {
        at->right_ = node;
        thread(node, at, at->next_);
        break;
      }
      at = at->right_;
    }
  }
  node->parent_ = at;
  settle(node);
}

}  // namespace pm
