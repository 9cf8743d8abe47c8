// The items of a list box in order, kept in chunks of up to 128: appending is constant,
// finding, inserting or deleting at an index moves the items of one chunk on the shorter
// side of the place after a walk over the chunks (deleting a chunk's first item moves none),
// a sorted insertion searches the chunks then one chunk, and each chunk counts its selected
// items so that the next selected one is found without a look at the others. A list of
// 20,480 items fills, sorts in and empties from the front in n log n.
#pragma once

#include "platform/dos/os2def.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace pm {

class ListItems;

struct ListItem {
  explicit ListItem(std::string t) : text(std::move(t)) {}
  std::string text;
  ULONG handle = 0;
  bool selected() const { return selected_; }

private:
  friend class ListItems;
  bool selected_ = false;
};

class ListItems {
  // A run of items in places; the places before head are free (their items moved on), so that
  // an item goes in or out at the front without moving the others.
  struct Chunk {
    std::vector<ListItem> places;
    size_t head = 0;
    size_t selected = 0;

    size_t size() const { return places.size() - head; }
    ListItem& operator[](size_t offset) { return places[head + offset]; }
    const ListItem& operator[](size_t offset) const { return places[head + offset]; }
    std::vector<ListItem>::iterator begin() {
      return places.begin() + static_cast<std::ptrdiff_t>(head);
    }
    std::vector<ListItem>::iterator end() { return places.end(); }
    // Inserts or erases at an offset, moving the items on the shorter side.
    void insert(size_t offset, std::string text);
    void erase(size_t offset);
    // Takes the items from an offset on out into another chunk.
    void moveTail(size_t offset, Chunk& into);
  };

public:
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ListItem;
    using difference_type = std::ptrdiff_t;
    using pointer = const ListItem*;
    using reference = const ListItem&;
    const_iterator(const std::vector<Chunk>* chunks, size_t chunk, size_t offset)
        : chunks_(chunks), chunk_(chunk), offset_(offset) {}
    reference operator*() const { return (*chunks_)[chunk_][offset_]; }
    pointer operator->() const { return &(*chunks_)[chunk_][offset_]; }
    const_iterator& operator++() {
      if (++offset_ == (*chunks_)[chunk_].size()) {
        ++chunk_;
        offset_ = 0;
      }
      return *this;
    }
    bool operator==(const const_iterator& o) const {
      return chunk_ == o.chunk_ && offset_ == o.offset_;
    }

  private:
    const std::vector<Chunk>* chunks_;
    size_t chunk_;
    size_t offset_;
  };

  ListItems() = default;
  ListItems(const ListItems&) = delete;
  ListItems& operator=(const ListItems&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The item at an index below size().
  const ListItem& operator[](size_t index) const;
  ListItem& operator[](size_t index);
  const_iterator begin() const { return const_iterator(&chunks_, 0, 0); }
  const_iterator end() const { return const_iterator(&chunks_, chunks_.size(), 0); }
  // The items from an index on (end() for size()).
  const_iterator from(size_t index) const;

  void insert(size_t index, std::string text);
  // Inserts the text after the items that do not sort after it, in ascending or descending
  // order with letter case ignored; returns its index.
  size_t insertSorted(std::string text, bool descending);
  void erase(size_t index);
  void clear();

  void setSelected(size_t index, bool selected);
  size_t selectedCount() const { return selected_; }
  // The index of the first selected item at or after the index, or -1.
  LONG nextSelected(size_t index) const;

private:
  static constexpr size_t kSplit = 128;  // a chunk that grows to this splits in halves
  static constexpr size_t kMerge = 32;   // a chunk that shrinks below this joins its neighbour

  // The chunk that holds an index and the index within it; the end of the last chunk for
  // size().
  std::pair<size_t, size_t> locate(size_t index) const;
  size_t startOf(size_t chunk) const;
  void insertAt(size_t chunk, size_t offset, std::string text);
  // An empty chunk, its room taken from one that was emptied when there is one: a list that
  // is emptied and filled again, as pages refresh theirs, allocates its chunks once.
  Chunk freshChunk();
  void retire(size_t chunk);

  std::vector<Chunk> chunks_;  // none empty
  std::vector<Chunk> spare_;   // emptied, with their room
  size_t size_ = 0;
  size_t selected_ = 0;
};

}  // namespace pm
