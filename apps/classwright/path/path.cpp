/*
 * Turns one path into the other notation and prints it. run picks the direction, the chosen
 * printer calls the DOS layer, and a return code other than NO_ERROR goes through that direction's
 * own wording into Fail, which supplies exit code 1. Nothing reaches standard output unless the
 * conversion succeeded.
 */
#include "apps/classwright/path/path.h"

#include <filesystem>
#include <iostream>

#include "platform/dos/path.h"

namespace pathcommand {
namespace {

int Fail(const std::string& path, const std::string& why) {
  std::cerr << "classwright: " << path << ": " << why << std::endl;
  return 1;
}

std::string ToHostProblem(APIRET rc) {
  switch (rc) {
    case ERROR_INVALID_DRIVE: return "no such drive";
    case ERROR_FILENAME_EXCED_RANGE: return "too long for a DOS path or for the host";
    case ERROR_ACCESS_DENIED: return "a link on the way leads outside its drive";
    default: return "not a valid DOS path";
  }
}

// Kept apart from ToHostProblem because the same code reads differently here: a length error
// concerns the DOS path alone.
std::string ToDosProblem(APIRET rc) {
  switch (rc) {
    case ERROR_PATH_NOT_FOUND: return "outside every drive";
    case ERROR_FILENAME_EXCED_RANGE: return "too long for a DOS path";
    default: return "a name in it is no valid DOS name";
  }
}

int PrintHostPath(const std::string& dosPath) {
  std::string hostPath;
  if (APIRET rc = DosPathToHost(dosPath.c_str(), &hostPath); rc != NO_ERROR)
    return Fail(dosPath, ToHostProblem(rc));
  std::cout << hostPath << std::endl;
  return 0;
}

int PrintDosPath(const std::string& hostPath) {
  std::error_code failure;
  // Only this direction depends on the current directory: from /work, a/b becomes /work/a/b. The
  // error_code overload reports a failure here instead of throwing.
  std::filesystem::path absolute = std::filesystem::absolute(hostPath, failure);
  if (failure) return Fail(hostPath, "no current directory to take it from");
  std::string dosPath;
  if (APIRET rc = DosPathFromHost(absolute.string(), &dosPath); rc != NO_ERROR)
    return Fail(hostPath, ToDosProblem(rc));
  std::cout << dosPath << std::endl;
  return 0;
}

}  // namespace

int run(const std::string& path, Direction direction) {
  if (path.empty()) {
    std::cerr << "classwright: path: name a DOS path, or a host path with --dos" << std::endl;
    return 2;
  }
  return direction == Direction::ToHost ? PrintHostPath(path) : PrintDosPath(path);
}

}  // namespace pathcommand
