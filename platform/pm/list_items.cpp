/*
 * Holds the items in a row of chunks and turns a flat index into a chunk and an offset with
 * locate. Insertions meet in insertAt, which opens or splits chunks; erase joins small ones.
 * Emptied chunks go through retire to spare_ and come back through freshChunk. The totals and the
 * per-chunk selected counts must match the contents after each change, since locate relies on
 * size_ and nextSelected skips chunks by their count.
 */
#include "platform/pm/list_items.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

namespace pm {

// With chunks of 128, 128 and 10 items, index 260 is past the first 256 and gives chunk 2, offset
// 4; index 130 walks over the first chunk and gives chunk 1, offset 2.
std::pair<size_t, size_t> ListItems::locate(size_t index) const {
  if (chunks_.empty()) return {0, 0};
  // The end, where lists grow, without the walk.
  size_t last = chunks_.back().items.size();
  if (index >= size_ - last) return {chunks_.size() - 1, index - (size_ - last)};
  for (size_t c = 0; c < chunks_.size(); ++c) {
    size_t n = chunks_[c].items.size();
    if (index < n) return {c, index};
    index -= n;
  }
  return {chunks_.size() - 1, last + index};
}

size_t ListItems::startOf(size_t chunk) const {
  size_t start = 0;
  for (size_t c = 0; c < chunk; ++c) start += chunks_[c].items.size();
  return start;
}

const ListItem& ListItems::operator[](size_t index) const {
  auto [c, o] = locate(index);
  return chunks_[c].items[o];
}

ListItem& ListItems::operator[](size_t index) {
  auto [c, o] = locate(index);
  return chunks_[c].items[o];
}

ListItems::const_iterator ListItems::from(size_t index) const {
  // For size() locate gives the place after the last chunk's items, which does not equal end(), so
  // a loop starting there would miss its stop.
  if (index >= size_) return end();
  auto [c, o] = locate(index);
  return const_iterator(&chunks_, c, o);
}

ListItems::Chunk ListItems::freshChunk() {
  Chunk fresh;
  if (spare_.empty()) {
    fresh.items.reserve(kSplit);
  } else {
    fresh = std::move(spare_.back());
    spare_.pop_back();
  }
  return fresh;
}

void ListItems::retire(size_t chunk) {
  Chunk& gone = chunks_[chunk];
  gone.items.clear();
  gone.selected = 0;
  // The cleared vector keeps its room, which would be lost if the erase came before this move. The
  // callers adjust size_ and selected_.
  spare_.push_back(std::move(gone));
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
}

// A chunk filled by appending stops at 255 items and the next item opens a new one; an insertion
// elsewhere that brings a chunk to 256 leaves two of 128. The new item is not selected, so no
// selected count rises.
void ListItems::insertAt(size_t chunk, size_t offset, std::string text) {
  // A list that grows at its end starts a new chunk rather than splitting a full one.
  if (chunks_.empty() ||
      (chunk + 1 == chunks_.size() && offset == chunks_[chunk].items.size() && offset + 1 >= kSplit)) {
    chunks_.push_back(freshChunk());
    chunk = chunks_.size() - 1;
    offset = 0;
  }
  std::vector<ListItem>& items = chunks_[chunk].items;
  items.emplace(items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(text));
  ++size_;
  if (items.size() < kSplit) return;
  Chunk second = freshChunk();
  second.items.assign(std::make_move_iterator(items.begin() + kSplit / 2),
                      std::make_move_iterator(items.end()));
  items.erase(items.begin() + kSplit / 2, items.end());
  for (const ListItem& moved : second.items)
    if (moved.selected_) ++second.selected;
  chunks_[chunk].selected -= second.selected;
  // This comes last because it can move the chunks in memory and leave the reference items
  // dangling.
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(second));
}

void ListItems::insert(size_t index, std::string text) {
  auto [c, o] = locate(index);
  insertAt(c, o, std::move(text));
}

// The list must already be sorted in the same order for both searches to work. Adding "b" to "a",
// "B", "c" in ascending order gives index 2, after its equal.
size_t ListItems::insertSorted(std::string text, bool descending) {
  auto before = [descending, &text](const ListItem& item) {
    int c = strcasecmp(text.c_str(), item.text.c_str());
    return descending ? c > 0 : c < 0;
  };
  // The first chunk whose last item sorts after the text holds the place; past all chunks,
  // the text goes at the end.
  auto chunk = std::partition_point(chunks_.begin(), chunks_.end(),
                                    [&before](const Chunk& k) { return !before(k.items.back()); });
  if (chunk == chunks_.end()) {
    size_t at = size_;
    insert(at, std::move(text));
    return at;
  }
  auto place = std::partition_point(chunk->items.begin(), chunk->items.end(),
                                    [&before](const ListItem& item) { return !before(item); });
  size_t c = static_cast<size_t>(chunk - chunks_.begin());
  size_t o = static_cast<size_t>(place - chunk->items.begin());
  size_t at = startOf(c) + o;
  insertAt(c, o, std::move(text));
  return at;
}

void ListItems::erase(size_t index) {
  auto [c, o] = locate(index);
  Chunk& chunk = chunks_[c];
  if (chunk.items[o].selected_) {
    --chunk.selected;
    --selected_;
  }
  chunk.items.erase(chunk.items.begin() + static_cast<std::ptrdiff_t>(o));
  --size_;
  if (chunk.items.empty()) {
    retire(c);
  } else if (chunk.items.size() < kMerge && c + 1 < chunks_.size() &&
             chunk.items.size() + chunks_[c + 1].items.size() < kSplit) {
    // A chunk of 31 joins a neighbour of 200, but not one of 225, as 256 is the size that splits.
    Chunk& next = chunks_[c + 1];
    chunk.items.insert(chunk.items.end(), std::make_move_iterator(next.items.begin()),
                       std::make_move_iterator(next.items.end()));
    chunk.selected += next.selected;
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
  ListItem& item = chunks_[c].items[o];
  // Setting the same state again must not count the item twice.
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
  // With two chunks of 128 and only item 200 selected, a search from 5 skips the first chunk,
  // start becomes 128 and offset 72 gives 200.
  size_t start = index - o;
  for (; c < chunks_.size(); ++c, o = 0) {
    const Chunk& chunk = chunks_[c];
    if (chunk.selected != 0)
      for (size_t i = o; i < chunk.items.size(); ++i)
        if (chunk.items[i].selected_) return static_cast<LONG>(start + i);
    start += chunk.items.size();
  }
  return -1;
}

}  // namespace pm
