// The names in the folder directories on the disk, so that a new title's free name is found
// without listing the directory for every candidate.
//
// A directory's names are listed when first needed and kept, validated against the
// directory's identity at each use (another program's new or removed name changes its
// modification time), and updated by the shell's own changes. The index only proposes a name:
// when another program took it a moment ago, the shell's create refuses to open what is
// there, and the shell asks again after reload().
#pragma once

#include "platform/wps/hostfs.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

class WpsNameIndex {
 public:
  // Whether a name (letter case aside) is in the host directory, or is one of a folder's own
  // files (record.h), which no object may take.
  bool taken(const std::string& hostDirectory, const std::string& name);
  // The first of title, title:1, title:2, ... whose name is free in the host directory, by
  // the same rule.
  std::string freeTitle(const std::string& hostDirectory, const std::string& title);
  // The shell put a name into the directory or took one out.
  void added(const std::string& hostDirectory, const std::string& name);
  void removed(const std::string& hostDirectory, const std::string& name);
  // The shell replaced a file of the directory (its names stay): the identity `before` the
  // change, when it was the one the index knew, is followed by the directory's present one.
  void rewritten(const std::string& hostDirectory, const WpsFileIdentity& before);
  // Lists the directory again.
  void reload(const std::string& hostDirectory);
  // The directory and those inside it are gone or moved.
  void forget(const std::string& hostDirectory);

 private:
  struct Directory {
    WpsFileIdentity identity;
    std::unordered_set<std::string> names;  // upper case
    // Per title's name (upper case): every suffix below this one is taken, so the search for
    // a free suffix starts here.
    std::unordered_map<std::string, int> firstFreeSuffix;
    // Whether an object may not take the name here (taken()).
    bool refuses(const std::string& name) const;
  };
  Directory& current(const std::string& hostDirectory);
  void list(const std::string& hostDirectory, Directory* directory);

  std::map<std::string, Directory> directories_;
};
