#include "quillery/records/notebookid.h"

#include <ctime>
#include <functional>
#include <random>

#include "quillery/records/pagestore.h"

namespace {

constexpr int kDigits = 5;

// Whether a name in a directory stands for no directory: what it resolves to, so that a link
// counts as what it leads to inside the drive and one that leaves the drive is nothing.
bool IsNoDirectory(const DosResolvedPath& directory, const std::string& name) {
  DosResolvedPath resolved;
  return DosResolveChild(directory, name.c_str(), &resolved) == NO_ERROR && resolved.exists &&
         !resolved.isDirectory;
}

}  // namespace

std::string NotebookIdFromIndex(int index) {
  std::string id(kDigits, '0');
  // Fills the digits from the right: 3500 leaves 8, then 388 leaves 1, 43 leaves 7 and 4 leaves 4,
  // with a leading 0, giving "04718".
  for (int i = kDigits - 1; i >= 0; --i) {
    id[i] = static_cast<char>('0' + index % 9);
    index /= 9;
  }
  return id;
}

UsedNotebookIds::UsedNotebookIds(const std::string& directory)
    : readable_(DosResolvePath(directory.c_str(), &directory_) == NO_ERROR &&
                directory_.exists && directory_.isDirectory),
      names_(readable_ ? directory_.hostPath : std::string()) {}

bool UsedNotebookIds::operator()(int index) const {
  if (!readable_) return false;
  std::string id = NotebookIdFromIndex(index);
  for (int page = kFirstPage; page <= kLastPage; ++page)
    for (const std::string& name : names_.spellings(PageFileName(id, page)))
      if (IsNoDirectory(directory_, name)) return true;
  return false;
}

bool DrawFreeNotebookId(const NotebookIdUsed& used, const NotebookIdRandom& random,
                        std::string* id) {
  for (int draw = 0; draw < kRandomIdDraws; ++draw) {
    // Five numbers, one digit each: the remainder of the number divided by 9.
    int index = 0;
    for (int i = 0; i < kDigits; ++i) index = index * 9 + static_cast<int>(random() % 9);
    if (!used(index)) {
      *id = NotebookIdFromIndex(index);
      return true;
    }
  }
  for (int index = 0; index < kNotebookIdCount; ++index) {
    if (!used(index)) {
      *id = NotebookIdFromIndex(index);
      return true;
    }
  }
  return false;
}

bool DrawNotebookId(const std::string& directory, std::string* id) {
  std::random_device device;
  std::mt19937 generator(device() ^ static_cast<unsigned>(std::time(nullptr)));
  UsedNotebookIds used(directory);
  return DrawFreeNotebookId(std::cref(used), [&] { return generator(); }, id);
}
