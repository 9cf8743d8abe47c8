// The shadows of each drive by the object they lead to, so that a move, rename or delete
// finds an object's shadows without walking the drive.
//
// A drive's index is built by one walk of the drive (links not followed) when it is first
// needed, or taken from the walk the shell makes at its start, and is then kept current with
// the shell's own creates, copies, moves, renames and deletes of shadows and of the folders
// that hold them. A shadow that another program makes afterwards is found only by the next
// start's walk: the price of not walking the drive for every change.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class WpsShadowIndex {
 public:
  // A symbolic link and where it leads, both absolute host paths (lexically normal).
  struct Link {
    std::string link;
    std::string target;
  };

  // Takes the links a walk of the whole drive found, in place of a walk of its own.
  void adopt(const std::string& driveRoot, const std::vector<Link>& links);
  // The links of the drive that lead to hostPath or to something inside it.
  std::vector<Link> leadingInto(const std::string& driveRoot, const std::string& hostPath);
  // The links of the drive at hostPath or inside it.
  std::vector<Link> inside(const std::string& driveRoot, const std::string& hostPath);
  // The shell made or removed a link; nothing to do for a drive not indexed yet, whose walk
  // finds what is there.
  void added(const std::string& driveRoot, const std::string& link, const std::string& target);
  void removed(const std::string& driveRoot, const std::string& link);

 private:
  struct Drive {
    std::map<std::string, std::string> targetOf;             // link -> target
    std::set<std::pair<std::string, std::string>> byTarget;  // (target, link)
  };
  Drive& drive(const std::string& driveRoot);
  static void insert(Drive& drive, const std::string& link, const std::string& target);

  std::map<std::string, Drive> drives_;
};
