// Interned names: one string per distinct text, so ids compare by pointer.
#include "platform/som/som.h"

#include <mutex>
#include <unordered_set>

namespace {

struct IdTable {
  std::mutex lock;
  std::unordered_set<std::string> names;  // node-based: element addresses stay put
};

IdTable& idTable() {
  static IdTable* table = new IdTable;  // lives as long as the ids handed out
  return *table;
}

}  // namespace

somId somIdFromString(const char* text) {
  if (text == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return nullptr;
  }
  IdTable& table = idTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return &*table.names.insert(text).first;
}

const char* somStringFromId(somId id) { return id == nullptr ? nullptr : id->c_str(); }
