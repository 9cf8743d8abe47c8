#include "quillery/records/notebookid.h"

#include <cctype>
#include <ctime>
#include <random>

#include "platform/dos/attributes.h"
#include "platform/dos/directory.h"
#include "quillery/records/pagestore.h"

namespace {

constexpr int kDigits = 5;

// The index of a page-file name "ddddd" "P" "nn" ".NBK" (any letter case), or -1.
int PageFileIdIndex(const std::string& name) {
  if (name.size() != 12) return -1;
  int index = 0;
  for (int i = 0; i < kDigits; ++i) {
    if (name[i] < '0' || name[i] > '8') return -1;
    index = index * 9 + (name[i] - '0');
  }
  if (std::toupper(static_cast<unsigned char>(name[5])) != 'P') return -1;
  if (!std::isdigit(static_cast<unsigned char>(name[6])) ||
      !std::isdigit(static_cast<unsigned char>(name[7])))
    return -1;
  int page = (name[6] - '0') * 10 + (name[7] - '0');
  if (page < kFirstPage || page > kLastPage) return -1;
  std::string extension = name.substr(8);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".NBK" ? index : -1;
}

}  // namespace

std::string NotebookIdFromIndex(int index) {
  std::string id(kDigits, '0');
  for (int i = kDigits - 1; i >= 0; --i) {
    id[i] = static_cast<char>('0' + index % 9);
    index /= 9;
  }
  return id;
}

std::vector<bool> UsedNotebookIds(const std::string& directory) {
  std::vector<bool> used(kNotebookIdCount, false);
  std::vector<DosDirEntry> entries;
  if (DosListDirectory(directory.c_str(), &entries) != NO_ERROR) return used;
  for (const DosDirEntry& entry : entries) {
    int index = PageFileIdIndex(entry.name);
    if (index >= 0 && !(entry.attrFile & FILE_DIRECTORY)) used[index] = true;
  }
  return used;
}

bool DrawFreeNotebookId(const std::vector<bool>& used, const NotebookIdRandom& random,
                        std::string* id) {
  for (int draw = 0; draw < kRandomIdDraws; ++draw) {
    // Five numbers, one digit each: the remainder of the number divided by 9.
    int index = 0;
    for (int i = 0; i < kDigits; ++i) index = index * 9 + static_cast<int>(random() % 9);
    if (!used[index]) {
      *id = NotebookIdFromIndex(index);
      return true;
    }
  }
  for (int index = 0; index < kNotebookIdCount; ++index) {
    if (!used[index]) {
      *id = NotebookIdFromIndex(index);
      return true;
    }
  }
  return false;
}

bool DrawNotebookId(const std::string& directory, std::string* id) {
  std::random_device device;
  std::mt19937 generator(device() ^ static_cast<unsigned>(std::time(nullptr)));
  return DrawFreeNotebookId(UsedNotebookIds(directory), [&] { return generator(); }, id);
}
