/*
 * Turns a typed command name into the DOS and host paths of an existing file. FindProgram first
 * builds the candidate file names. A name with a backslash, slash or colon is then resolved
 * directly, and any other is looked for in the current directory and then along the path list.
 */
#include "platform/dos/cmd/programs.h"

#include <array>
#include <vector>

#include "platform/dos/environment.h"
#include "platform/dos/path.h"

namespace cmd {
namespace {

constexpr std::array<const char*, 3> kExtensions = {".EXE", ".COM", ".CMD"};

std::vector<std::string> Candidates(const std::string& name) {
  std::size_t last = name.find_last_of("\\/:");
  // Only a dot in the last part counts as an extension: "C:\A.B\EDIT" still gets .EXE, .COM and
  // .CMD tried in that order, while "EDIT.EXE" is tried as it stands.
  std::size_t base = last == std::string::npos ? 0 : last + 1;
  if (name.find('.', base) != std::string::npos) return {name};
  std::vector<std::string> candidates;
  for (const char* extension : kExtensions) candidates.push_back(name + extension);
  return candidates;
}

// The first candidate that is an existing file, looked up by its path.
APIRET FindByPath(const std::vector<std::string>& candidates, Program* program) {
  APIRET result = ERROR_FILE_NOT_FOUND;
  for (const std::string& candidate : candidates) {
    DosResolvedPath resolved;
    APIRET rc = DosResolvePath(candidate.c_str(), &resolved);
    if (rc != NO_ERROR) {
      // A resolve error does not stop the search but is remembered. If no candidate is found, the
      // last such error is returned instead of ERROR_FILE_NOT_FOUND.
      result = rc;
      continue;
    }
    if (resolved.exists && !resolved.isDirectory) {
      *program = Program{resolved.dosPath, resolved.hostPath};
      return NO_ERROR;
    }
  }
  return result;
}

// The first candidate in one directory ("" the current one).
bool FindIn(const std::string& directory, const std::vector<std::string>& candidates,
            Program* program) {
  for (const std::string& candidate : candidates) {
    BYTE found[CCHMAXPATH];
    ULONG control = directory.empty() ? SEARCH_CUR_DIRECTORY : SEARCH_PATH;
    if (DosSearchPath(control, directory.c_str(), candidate.c_str(), found, sizeof found) !=
        NO_ERROR)
      continue;
    std::string dosPath = reinterpret_cast<const char*>(found);
    std::string hostPath;
    // A hit without a host path is passed over and the next candidate tried.
    if (DosPathToHost(dosPath.c_str(), &hostPath) != NO_ERROR) continue;
    *program = Program{dosPath, hostPath};
    return true;
  }
  return false;
}

}  // namespace

APIRET FindProgram(const std::string& name, const std::string& pathList, Program* program) {
  std::vector<std::string> candidates = Candidates(name);
  if (name.find_first_of("\\/:") != std::string::npos) return FindByPath(candidates, program);
  if (FindIn("", candidates, program)) return NO_ERROR;
  std::size_t start = 0;
  // For "C:\A;C:\B" start goes 0, 5, 10 and stops beyond the size of 9. All candidates are tried
  // in one directory before the next, so a .CMD in an earlier directory wins over an .EXE in a
  // later one.
  while (start <= pathList.size()) {
    std::size_t end = pathList.find(';', start);
    if (end == std::string::npos) end = pathList.size();
    std::string directory = pathList.substr(start, end - start);
    // Empty entries, as in ";;" or an empty list, are skipped because FindIn would take "" as the
    // current directory, already searched.
    if (!directory.empty() && FindIn(directory, candidates, program)) return NO_ERROR;
    start = end + 1;
  }
  return ERROR_FILE_NOT_FOUND;
}

}  // namespace cmd
