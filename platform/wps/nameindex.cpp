// The index of names on the disk.
#include "platform/wps/nameindex.h"

#include "platform/wps/names.h"
#include "platform/wps/record.h"

// Answers whether a name is taken and which title is free from a kept upper-case set of names per
// host directory. Queries go through current(), which lists a directory on first use and again
// once its identity differs from the stored one. added(), removed() and rewritten() belong after
// the change on the disk: they store the identity found then, which spares the next query a new
// listing.
void WpsNameIndex::list(const std::string& hostDirectory, Directory* directory) {
  // Taken before the names are read, so that a change during the listing shows as another identity
  // at the next use.
  directory->identity = WpsIdentityOf(hostDirectory);
  directory->names.clear();
  directory->firstFreeSuffix.clear();
  for (const std::string& name : WpsHostNames(hostDirectory))
    directory->names.insert(WpsUpperName(name));
}

WpsNameIndex::Directory& WpsNameIndex::current(const std::string& hostDirectory) {
  auto [it, fresh] = directories_.try_emplace(hostDirectory);
  if (fresh || WpsIdentityOf(hostDirectory) != it->second.identity)
    list(hostDirectory, &it->second);
  return it->second;
}

bool WpsNameIndex::Directory::refuses(const std::string& name) const {
  // The folder's own files are never an object's name, there yet or not.
  return names.count(WpsUpperName(name)) > 0 || WpsIsRecordFileName(name);
}

bool WpsNameIndex::taken(const std::string& hostDirectory, const std::string& name) {
  return current(hostDirectory).refuses(name);
}

std::string WpsNameIndex::freeTitle(const std::string& hostDirectory, const std::string& title) {
  Directory& directory = current(hostDirectory);
  auto taken = [&](const std::string& name) { return directory.refuses(name); };
  std::string base = WpsUpperName(WpsNameFromTitle(title));
  auto hint = directory.firstFreeSuffix.find(base);
  int suffix = 0;
  std::string free = WpsFreeTitle(title, taken,
                                  hint == directory.firstFreeSuffix.end() ? 1 : hint->second,
                                  &suffix);
  // With NEW and NEW!1 taken, "New" gets suffix 2, and the next search tries the bare title, then
  // starts at 2. Suffix 0 leaves the hint alone.
  if (suffix > 0) directory.firstFreeSuffix[base] = suffix;
  return free;
}

void WpsNameIndex::added(const std::string& hostDirectory, const std::string& name) {
  auto known = directories_.find(hostDirectory);
  if (known == directories_.end()) return;
  known->second.names.insert(WpsUpperName(name));
  known->second.identity = WpsIdentityOf(hostDirectory);
}

void WpsNameIndex::removed(const std::string& hostDirectory, const std::string& name) {
  auto known = directories_.find(hostDirectory);
  if (known == directories_.end()) return;
  Directory& directory = known->second;
  directory.names.erase(WpsUpperName(name));
  // A freed suffix is free again for the next title of its base.
  std::string base;
  int suffix = 0;
  if (WpsSplitClashSuffix(WpsUpperName(name), &base, &suffix)) {
    auto hint = directory.firstFreeSuffix.find(base);
    // Only ever lowered here: with a hint of 4, removing NEW!2 makes it 2, while removing NEW!7
    // leaves it.
    if (hint != directory.firstFreeSuffix.end() && hint->second > suffix) hint->second = suffix;
  }
  directory.identity = WpsIdentityOf(hostDirectory);
}

void WpsNameIndex::rewritten(const std::string& hostDirectory, const WpsFileIdentity& before) {
  auto known = directories_.find(hostDirectory);
  // On a mismatch the old identity stays, so that current() still lists the names anew.
  if (known != directories_.end() && known->second.identity == before)
    known->second.identity = WpsIdentityOf(hostDirectory);
}

void WpsNameIndex::reload(const std::string& hostDirectory) {
  list(hostDirectory, &directories_[hostDirectory]);
}

void WpsNameIndex::forget(const std::string& hostDirectory) {
  directories_.erase(hostDirectory);
  // The slash skips siblings such as "/a/b-c", which sort between "/a/b" and "/a/b/".
  for (auto it = directories_.lower_bound(hostDirectory + "/");
       it != directories_.end() && WpsWithin(it->first, hostDirectory);)
    it = directories_.erase(it);
}
