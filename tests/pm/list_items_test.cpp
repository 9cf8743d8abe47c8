// The chunked items of a list box against a plain vector, through lists long enough to split
// chunks and short again to join them: the order, each index, the iteration from any index,
// sorted insertion in both orders and the selected items agree after every step.
#include "platform/pm/list_items.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference for one list item: its text and whether it is selected. The model applies each
// random operation to a plain vector of these and to the chunked list alike, then compares the
// two.
struct Plain {
  std::string text;
  bool selected = false;
};

class ListItemsModel {
public:
  explicit ListItemsModel(unsigned seed) : random_(seed) {}

  // Picks from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest size_t.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  // The mixed case matters: "a5" sorts before "B5" only when case is ignored. With 1800 possible
  // texts, long lists also hold duplicates.
  std::string text() { return std::string(1, pick(2) ? 'a' : 'B') + std::to_string(pick(900)); }

  // Grows the list while growing, then mostly deletes, at the front above all.
  void step(bool growing) {
    // Of ten values, growing uses six to insert, two to erase and two to toggle a selection;
    // otherwise two insert and six erase. An empty list always gets an insertion, so the other
    // branches never pick from nothing.
    size_t what = pick(10);
    if (model_.empty() || (growing ? what < 6 : what < 2)) {
      if (sorted_ != 0) {
        bool descending = sorted_ < 0;
        std::string t = text();
        // upper_bound puts a new text behind all equal ones, in descending order too, and
        // insertSorted must return that same index.
        auto at = std::upper_bound(model_.begin(), model_.end(), t,
                                   [descending](const std::string& a, const Plain& b) {
                                     int c = strcasecmp(a.c_str(), b.text.c_str());
                                     return descending ? c > 0 : c < 0;
                                   });
        ASSERT_EQ(items_.insertSorted(t, descending), static_cast<size_t>(at - model_.begin()));
        model_.insert(at, Plain{t});
      } else {
        size_t at = pick(3) == 0 ? model_.size() : pick(model_.size() + 1);
        std::string t = text();
        items_.insert(at, t);
        model_.insert(model_.begin() + static_cast<std::ptrdiff_t>(at), Plain{t});
      }
    } else if (what < 8) {
      // Half of the deletions take the first item, the rest any item.
      size_t at = pick(2) == 0 ? 0 : pick(model_.size());
      items_.erase(at);
      model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      size_t at = pick(model_.size());
      bool selected = !model_[at].selected;
      items_.setSelected(at, selected);
      model_[at].selected = selected;
    }
  }

  void check() {
    ASSERT_EQ(items_.size(), model_.size());
    ASSERT_EQ(items_.empty(), model_.empty());
    size_t i = 0;
    for (const pm::ListItem& item : items_) {
      ASSERT_EQ(item.text, model_[i].text) << i;
      ASSERT_EQ(item.selected(), model_[i].selected) << i;
      ++i;
    }
    // Catches an iteration that ends too early, which the comparisons inside the loop would not
    // notice.
    ASSERT_EQ(i, model_.size());
    size_t selected = 0;
    for (size_t k = 0; k < model_.size(); ++k) {
      ASSERT_EQ(items_[k].text, model_[k].text) << k;
      if (model_[k].selected) ++selected;
    }
    ASSERT_EQ(items_.selectedCount(), selected);
    // The last start is one past the end, where nextSelected must give -1 and from() must equal
    // end(). For nine items the starts are 0, 3, 4 and 9.
    for (size_t from : {size_t{0}, model_.size() / 3, model_.size() / 2, model_.size()}) {
      auto found = std::find_if(model_.begin() + static_cast<std::ptrdiff_t>(from), model_.end(),
                                [](const Plain& p) { return p.selected; });
      LONG expected = found == model_.end() ? -1 : static_cast<LONG>(found - model_.begin());
      ASSERT_EQ(items_.nextSelected(from), expected) << from;
      auto it = items_.from(from);
      if (from < model_.size()) ASSERT_EQ(it->text, model_[from].text);
      else ASSERT_TRUE(it == items_.end());
    }
  }

  // Both lists are emptied, because sorted insertion relies on the items already being in that
  // order.
  void setSorted(int order) {
    sorted_ = order;
    items_.clear();
    model_.clear();
  }

private:
  std::mt19937 random_;
  int sorted_ = 0;  // 1 ascending, -1 descending, 0 inserted at places
  pm::ListItems items_;
  std::vector<Plain> model_;
};

TEST(ListItemsTest, LongListsAgreeWithAPlainVectorThroughSplitsAndJoins) {
  for (int order : {0, 1, -1}) {
    SCOPED_TRACE(order);
    // The seeds are 3, 4 and 2, fixed so that a failure can be repeated.
    ListItemsModel model(static_cast<unsigned>(order + 3));
    model.setSorted(order);
    for (bool growing : {true, false}) {
      for (int i = 0; i < 6000; ++i) {
        // A failed ASSERT only returns from step(); without this wrapper the loop would run on
        // with two lists that no longer match.
        ASSERT_NO_FATAL_FAILURE(model.step(growing));
        // A check walks the whole list, so it runs only every 250 steps and at the end of each
        // phase.
        if (i % 250 == 0) {
          ASSERT_NO_FATAL_FAILURE(model.check());
        }
      }
      ASSERT_NO_FATAL_FAILURE(model.check());
    }
  }
}

}  // namespace
