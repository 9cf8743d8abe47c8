// Deletes that cannot go, and why. While a delete runs (with every delete it makes inside a
// folder), each object that the disk or another program keeps is noted with its reason; when
// the outermost delete ends, the person is told all of them in one message box.
#pragma once

#include "platform/dos/os2def.h"

#include <string>
#include <utility>
#include <vector>

// Why the delete of the object at a DOS path was refused with rc, in the words of a message:
// "it is read-only", "it is in use as the current directory of its drive".
std::string WpsDeleteProblem(const std::string& path, APIRET rc);

class WpsDeleteRefusals {
 public:
  // A delete starts; it is the outermost when no other runs.
  void begin() { ++depth_; }
  // A delete ends. For the outermost one the text of what was refused (empty when nothing
  // was), which then starts afresh; kept names the folder that the outermost delete kept
  // because something in it stayed, or is empty.
  std::string end(const std::string& kept);
  // The object at the DOS path stays, for the reason given (WpsDeleteProblem's words).
  void refused(const std::string& path, const std::string& why);

 private:
  int depth_ = 0;
  std::vector<std::pair<std::string, std::string>> refused_;
};
