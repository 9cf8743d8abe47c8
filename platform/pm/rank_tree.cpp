/*
 * Keeps a sequence in a binary tree whose in-order walk is the sequence, with no keys stored. Each
 * node's random priority is at least that of its children, which keeps the expected depth
 * logarithmic, and its subtree count turns places into nodes and back. A new node is hung on as a
 * leaf, threaded into the linked order and then rotated up, while removal rotates a node down
 * before unlinking it. Rotations leave the linked order alone, so tree and list must be changed
 * together on each insertion or removal.
 */
#include "platform/pm/rank_tree.h"

namespace pm {

RankLink* RankTree::at(std::size_t index) const {
  RankLink* n = root_;
  while (n != nullptr) {
    std::size_t left = sizeOf(n->left_);
    if (index < left) {
      n = n->left_;
    } else if (index == left) {
      return n;
    } else {
      // Skips the left subtree and this node: for index 5 with 3 nodes on the left, the search
      // goes on for index 1 on the right.
      index -= left + 1;
      n = n->right_;
    }
  }
  return nullptr;
}

std::size_t RankTree::indexOf(const RankLink* node) {
  std::size_t index = sizeOf(node->left_);
  // Each climb from a right child adds the parent and its left subtree, all of which come earlier
  // in the sequence.
  for (const RankLink* n = node; n->parent_ != nullptr; n = n->parent_)
    if (n == n->parent_->right_) index += sizeOf(n->parent_->left_) + 1;
  return index;
}

void RankTree::recount(RankLink* node) {
  node->size_ = static_cast<std::uint32_t>(1 + sizeOf(node->left_) + sizeOf(node->right_));
}

void RankTree::reset(RankLink* node) {
  node->parent_ = node->left_ = node->right_ = node->next_ = node->prev_ = nullptr;
  node->size_ = 1;
  // splitmix64: well spread priorities, the same in every run.
  std::uint64_t z = (seed_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  node->priority_ = static_cast<std::uint32_t>(z ^ (z >> 31));
}

void RankTree::thread(RankLink* node, RankLink* prev, RankLink* next) {
  node->prev_ = prev;
  node->next_ = next;
  if (prev != nullptr) prev->next_ = node;
  else first_ = node;
  if (next != nullptr) next->prev_ = node;
  else last_ = node;
}

void RankTree::rotateUp(RankLink* node) {
  RankLink* parent = node->parent_;
  RankLink* grand = parent->parent_;
  if (node == parent->left_) {
    parent->left_ = node->right_;
    if (node->right_ != nullptr) node->right_->parent_ = parent;
    node->right_ = parent;
  } else {
    parent->right_ = node->left_;
    if (node->left_ != nullptr) node->left_->parent_ = parent;
    node->left_ = parent;
  }
  parent->parent_ = node;
  node->parent_ = grand;
  if (grand == nullptr) root_ = node;
  else if (grand->left_ == parent) grand->left_ = node;
  else grand->right_ = node;
  // The old parent is now below node, so its count must be right before node's is taken. Counts
  // further up stay valid, as the subtree holds the same nodes.
  recount(parent);
  recount(node);
}

void RankTree::settle(RankLink* leaf) {
  // The ancestors are counted before rotating, because a rotation recounts just the two nodes it
  // turns.
  for (RankLink* a = leaf->parent_; a != nullptr; a = a->parent_) ++a->size_;
  while (leaf->parent_ != nullptr && leaf->parent_->priority_ < leaf->priority_) rotateUp(leaf);
}

void RankTree::insertBefore(RankLink* node, RankLink* before) {
  reset(node);
  if (root_ == nullptr) {
    root_ = node;
    thread(node, nullptr, nullptr);
    return;
  }
  // The new node is a leaf right of its predecessor, or left of its successor when the
  // successor has no left subtree (the predecessor then has a right one).
  RankLink* after = before != nullptr ? before->prev_ : last_;
  if (before != nullptr && before->left_ == nullptr) {
    before->left_ = node;
    node->parent_ = before;
  } else {
    after->right_ = node;
    node->parent_ = after;
  }
  thread(node, after, before);
  settle(node);
}

void RankTree::erase(RankLink* node) {
  // Down to a node with one child at most, then spliced out.
  while (node->left_ != nullptr && node->right_ != nullptr)
    rotateUp(node->left_->priority_ > node->right_->priority_ ? node->left_ : node->right_);
  RankLink* child = node->left_ != nullptr ? node->left_ : node->right_;
  RankLink* parent = node->parent_;
  if (child != nullptr) child->parent_ = parent;
  if (parent == nullptr) root_ = child;
  else if (parent->left_ == node) parent->left_ = child;
  else parent->right_ = child;
  // The rotations kept node counted in its ancestors, so each of them now loses exactly one.
  for (RankLink* a = parent; a != nullptr; a = a->parent_) --a->size_;
  if (node->prev_ != nullptr) node->prev_->next_ = node->next_;
  else first_ = node->next_;
  if (node->next_ != nullptr) node->next_->prev_ = node->prev_;
  else last_ = node->prev_;
  node->parent_ = node->left_ = node->right_ = node->next_ = node->prev_ = nullptr;
  node->size_ = 1;
}

void RankTree::assign(const std::vector<RankLink*>& nodes) {
  // The nodes in order with random priorities make one treap, built along its right spine.
  std::vector<RankLink*> spine;
  RankLink* prev = nullptr;
  first_ = last_ = nullptr;
  for (RankLink* node : nodes) {
    reset(node);
    thread(node, prev, nullptr);
    prev = node;
    RankLink* below = nullptr;
    // Nodes of lower priority leave the spine and become the new node's left subtree. Priorities
    // 5, 3, 8 give 5 with right child 3, then 8 on top with 5 at its left.
    while (!spine.empty() && spine.back()->priority_ < node->priority_) {
      below = spine.back();
      spine.pop_back();
      recount(below);  // its subtree is complete
    }
    node->left_ = below;
    if (below != nullptr) below->parent_ = node;
    if (!spine.empty()) {
      spine.back()->right_ = node;
      node->parent_ = spine.back();
    }
    spine.push_back(node);
  }
  // Counted from the bottom up, since each spine node is the right child of the one before it.
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) recount(*it);
  root_ = spine.empty() ? nullptr : spine.front();
}

}  // namespace pm
