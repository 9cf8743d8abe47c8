/*
 * Keeps an ordered sequence of text items as a row of short runs, addressed from outside by one
 * index that locate turns into a run and an offset. Every insertion ends in insertAt, which splits
 * a run that fills up, while erase drops an emptied run or joins a small one with the next. The
 * totals size_ and selected_ must agree with the runs after each call, since lookups and the
 * selection search rely on them. Inserting and erasing move items, so references and iterators
 * taken before must not be used afterwards.
 */
#include "platform/pm/list_items.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

namespace pm {

void ListItems::Chunk::insert(size_t offset, std::string text) {
  if (head > 0 && offset < size() / 2) {
    auto at = begin() + static_cast<std::ptrdiff_t>(offset);
    std::move(begin(), at, begin() - 1);
    // With 10 items and offset 2, items 0 and 1 have each slid one place towards the front; the
    // gap is at - 1, because the item at the offset stays put.
    --head;
    *(at - 1) = ListItem(std::move(text));
    return;
  }
  // Free places at the front are taken back before the places would grow.
  if (head > 0 && places.size() == places.capacity()) {
    places.erase(places.begin(), begin());
    // Offsets count from head, so the caller's offset still names the same item after this shift.
    head = 0;
  }
  places.emplace(begin() + static_cast<std::ptrdiff_t>(offset), std::move(text));
}

void ListItems::Chunk::erase(size_t offset) {
  auto at = begin() + static_cast<std::ptrdiff_t>(offset);
  if (offset < size() / 2) {
    std::move_backward(begin(), at, at + 1);
    *begin() = ListItem(std::string());
    ++head;
  } else {
    places.erase(at);
  }
  if (size() == 0) {
    places.clear();
    head = 0;
  }
}

// The items go to the end of the other chunk, so it must be empty or come directly before this
// one, or the order is lost. Their selection counts go along and the list's total stays the same.
void ListItems::Chunk::moveTail(size_t offset, Chunk& into) {
  auto from = begin() + static_cast<std::ptrdiff_t>(offset);
  size_t moved = 0;
  for (auto it = from; it != end(); ++it)
    if (it->selected_) ++moved;
  selected -= moved;
  into.selected += moved;
  into.places.insert(into.places.end(), std::make_move_iterator(from),
                     std::make_move_iterator(end()));
  places.erase(from, end());
}

std::pair<size_t, size_t> ListItems::locate(size_t index) const {
  if (chunks_.empty()) return {0, 0};
  // The end, where lists grow, without the walk.
  size_t last = chunks_.back().size();
  // With chunks of 127 and 10 items the last starts at 137 - 10 = 127: index 130 gives offset 3,
  // and size() gives 10, the place for an append.
  if (index >= size_ - last) return {chunks_.size() - 1, index - (size_ - last)};
  for (size_t c = 0; c < chunks_.size(); ++c) {
    size_t n = chunks_[c].size();
    if (index < n) return {c, index};
    index -= n;
  }
  return {chunks_.size() - 1, last + index};
}

size_t ListItems::startOf(size_t chunk) const {
  size_t start = 0;
  for (size_t c = 0; c < chunk; ++c) start += chunks_[c].size();
  return start;
}

const ListItem& ListItems::operator[](size_t index) const {
  auto [c, o] = locate(index);
  return chunks_[c][o];
}

ListItem& ListItems::operator[](size_t index) {
  auto [c, o] = locate(index);
  return chunks_[c][o];
}

ListItems::const_iterator ListItems::from(size_t index) const {
  // For size() locate would give an offset past the last chunk's items, which does not compare
  // equal to end().
  if (index >= size_) return end();
  auto [c, o] = locate(index);
  return const_iterator(&chunks_, c, o);
}

ListItems::Chunk ListItems::freshChunk() {
  Chunk fresh;
  if (spare_.empty()) {
    fresh.places.reserve(kSplit);
  } else {
    fresh = std::move(spare_.back());
    spare_.pop_back();
  }
  return fresh;
}

void ListItems::retire(size_t chunk) {
  Chunk& gone = chunks_[chunk];
  gone.places.clear();
  gone.head = 0;
  gone.selected = 0;
  spare_.push_back(std::move(gone));
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
}

void ListItems::insertAt(size_t chunk, size_t offset, std::string text) {
  // A list that grows at its end starts a new chunk rather than splitting a full one.
  if (chunks_.empty() ||
      (chunk + 1 == chunks_.size() && offset == chunks_[chunk].size() && offset + 1 >= kSplit)) {
    // An append to a last chunk of 127 items comes here and leaves it that full; a split would
    // leave it with 64.
    chunks_.push_back(freshChunk());
    chunk = chunks_.size() - 1;
    offset = 0;
  }
  chunks_[chunk].insert(offset, std::move(text));
  ++size_;
  if (chunks_[chunk].size() < kSplit) return;
  Chunk second = freshChunk();
  // No chunk holds more than 127 items between calls, so this one has exactly 128 and each half
  // gets 64.
  chunks_[chunk].moveTail(kSplit / 2, second);
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(second));
}

void ListItems::insert(size_t index, std::string text) {
  auto [c, o] = locate(index);
  insertAt(c, o, std::move(text));
}

// The list must already be in this same order, since both searches halve it. Putting "b" into a,
// B, c ascending passes the equal B and returns 2.
size_t ListItems::insertSorted(std::string text, bool descending) {
  auto before = [descending, &text](const ListItem& item) {
    int c = strcasecmp(text.c_str(), item.text.c_str());
    return descending ? c > 0 : c < 0;
  };
  // The first chunk whose last item sorts after the text holds the place; past all chunks,
  // the text goes at the end.
  auto chunk = std::partition_point(chunks_.begin(), chunks_.end(),
                                    [&before](const Chunk& k) { return !before(k.places.back()); });
  if (chunk == chunks_.end()) {
    size_t at = size_;
    insert(at, std::move(text));
    return at;
  }
  auto place = std::partition_point(chunk->begin(), chunk->end(),
                                    [&before](const ListItem& item) { return !before(item); });
  size_t c = static_cast<size_t>(chunk - chunks_.begin());
  size_t o = static_cast<size_t>(place - chunk->begin());
  size_t at = startOf(c) + o;
  insertAt(c, o, std::move(text));
  return at;
}

void ListItems::erase(size_t index) {
  auto [c, o] = locate(index);
  Chunk& chunk = chunks_[c];
  // Chunk::erase leaves the counts alone, so they are lowered while the item can still be read.
  if (chunk[o].selected_) {
    --chunk.selected;
    --selected_;
  }
  chunk.erase(o);
  --size_;
  if (chunk.size() == 0) {
    retire(c);
  } else if (chunk.size() < kMerge && c + 1 < chunks_.size() &&
             chunk.size() + chunks_[c + 1].size() < kSplit) {
    // A chunk of 31 joins a next one of up to 96, 127 together; with 97 both stay, as the sum
    // would be a full chunk.
    chunks_[c + 1].moveTail(0, chunk);
    retire(c + 1);
  }
}

void ListItems::clear() {
  while (!chunks_.empty()) retire(chunks_.size() - 1);
  size_ = 0;
  selected_ = 0;
}

void ListItems::setSelected(size_t index, bool selected) {
  auto [c, o] = locate(index);
  ListItem& item = chunks_[c][o];
  // Setting the same state twice must not count twice, or both counts would drift from the items.
  if (item.selected_ == selected) return;
  item.selected_ = selected;
  if (selected) {
    ++chunks_[c].selected;
    ++selected_;
  } else {
    --chunks_[c].selected;
    --selected_;
  }
}

LONG ListItems::nextSelected(size_t index) const {
  if (selected_ == 0 || index >= size_) return -1;
  auto [c, o] = locate(index);
  size_t start = index - o;
  for (; c < chunks_.size(); ++c, o = 0) {
    const Chunk& chunk = chunks_[c];
    // The first chunk's count includes items before o, so its scan may find none and the walk goes
    // on.
    if (chunk.selected != 0)
      for (size_t i = o; i < chunk.size(); ++i)
        if (chunk[i].selected_) return static_cast<LONG>(start + i);
    start += chunk.size();
  }
  return -1;
}

}  // namespace pm
