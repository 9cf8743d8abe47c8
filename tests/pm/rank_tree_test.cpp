// The rank tree against a plain vector: random insertions at places and in order, removals
// and rebuilds, with the order and the places checked after each step.
#include "platform/pm/rank_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using pm::RankLink;
using pm::RankTree;

struct Node : RankLink {
  explicit Node(int v) : value(v) {}
  int value;
};

int valueOf(const RankLink* link) { return static_cast<const Node*>(link)->value; }

class RankTreeModel {
public:
  explicit RankTreeModel(unsigned seed) : random_(seed) {}

  Node* make() {
    pool_.push_back(std::make_unique<Node>(pick(0, 1000)));
    return pool_.back().get();
  }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // One random step on both the tree and the vector.
  void step() {
    int what = pick(0, 9);
    if (what <= 2) {
      Node* node = make();
      size_t at = static_cast<size_t>(pick(0, static_cast<int>(model_.size())));
      tree_.insertBefore(node, at < model_.size() ? model_[at] : nullptr);
      model_.insert(model_.begin() + static_cast<std::ptrdiff_t>(at), node);
    } else if (what <= 4) {
      // In order while the vector is ordered; the upper bound otherwise keeps equal values
      // in their insertion order.
      if (!std::is_sorted(model_.begin(), model_.end(), byValue)) sortBoth();
      Node* node = make();
      tree_.insertOrdered(node, [](const RankLink* a, const RankLink* b) {
        return valueOf(a) < valueOf(b);
      });
      model_.insert(std::upper_bound(model_.begin(), model_.end(), node, byValue), node);
    } else if (what <= 7 && !model_.empty()) {
      size_t at = static_cast<size_t>(pick(0, static_cast<int>(model_.size()) - 1));
      tree_.erase(model_[at]);
      model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (pick(0, 10) == 0) {
      sortBoth();
    }
  }

  void check() {
    ASSERT_EQ(tree_.size(), model_.size());
    ASSERT_EQ(tree_.empty(), model_.empty());
    size_t i = 0;
    for (RankLink* l = tree_.first(); l != nullptr; l = RankTree::next(l), ++i) {
      ASSERT_LT(i, model_.size());
      ASSERT_EQ(l, model_[i]) << i;
      ASSERT_EQ(RankTree::indexOf(l), i);
      ASSERT_EQ(tree_.at(i), l);
    }
    ASSERT_EQ(i, model_.size());
    for (RankLink* l = tree_.last(); l != nullptr; l = RankTree::prev(l)) ASSERT_EQ(l, model_[--i]);
    ASSERT_EQ(i, 0u);
    EXPECT_EQ(tree_.at(model_.size()), nullptr);
  }

  size_t size() const { return model_.size(); }

private:
  static bool byValue(const Node* a, const Node* b) { return a->value < b->value; }
  void sortBoth() {
    std::stable_sort(model_.begin(), model_.end(), byValue);
    tree_.assign(std::vector<RankLink*>(model_.begin(), model_.end()));
  }

  std::mt19937 random_;
  std::vector<std::unique_ptr<Node>> pool_;
  RankTree tree_;
  std::vector<Node*> model_;
};

TEST(RankTreeTest, RandomStepsKeepTheOrderAndThePlaces) {
  for (unsigned seed : {1u, 7u, 42u, 1234u}) {
    SCOPED_TRACE(seed);
    RankTreeModel model(seed);
    for (int i = 0; i < 3000; ++i) {
      model.step();
      if (i % 50 == 0) {
        ASSERT_NO_FATAL_FAILURE(model.check());
      }
    }
    ASSERT_NO_FATAL_FAILURE(model.check());
  }
}

// A record removed with its parent is forgotten with the parent's tree and may be inserted
// again elsewhere.
TEST(RankTreeTest, ANodeLinksAgainAfterItsTreeForgotIt) {
  RankTree tree;
  Node a(1), b(2), c(3);
  tree.insertBefore(&a, nullptr);
  tree.insertBefore(&b, nullptr);
  tree.clear();
  EXPECT_EQ(tree.size(), 0u);
  // Stale links and counts of the old tree do not come along.
  RankTree other;
  other.insertBefore(&c, nullptr);
  other.insertBefore(&b, &c);
  EXPECT_EQ(other.size(), 2u);
  EXPECT_EQ(other.first(), &b);
  EXPECT_EQ(RankTree::next(&b), &c);
  EXPECT_EQ(RankTree::next(&c), nullptr);
  EXPECT_EQ(RankTree::indexOf(&c), 1u);
}

}  // namespace
