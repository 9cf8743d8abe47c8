// The environment read from C:\CONFIG.SYS, and the file search along a directory list.
#include "platform/dos/environment.h"

#include <cstring>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/state.h"

namespace {

// Compares the first length characters of a with the whole of b, folding ASCII letters only, so no
// locale affects the result. The length test comes first, which also keeps the loop inside both
// strings.
bool EqualIgnoringCase(const std::string& a, std::size_t length, const char* b) {
  if (std::strlen(b) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The entry of a name in "NAME=VALUE" entries, or null.
std::string* FindEntry(std::vector<std::string>& entries, const char* name) {
  // An entry without '=' gives npos as its length, which no name can match, so a returned entry is
  // sure to contain '='. Callers rely on that when they step past it.
  for (std::string& entry : entries) {
    std::size_t equals = entry.find('=');
    if (EqualIgnoringCase(entry, equals, name)) return &entry;
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Applies one CONFIG.SYS line when it is a SET line.
void ApplyLine(std::string line, std::vector<std::string>* entries) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::size_t p = 0;
  while (p < line.size() && IsBlank(line[p])) ++p;
  // Four characters are the least a SET line needs: the word and one blank, so "SETX=1" is passed
  // over. p never exceeds the size, so the subtraction cannot wrap.
  if (line.size() - p < 4 || !EqualIgnoringCase(line.substr(p, 3), 3, "SET") ||
      !IsBlank(line[p + 3]))
    return;
  p += 3;
  while (p < line.size() && IsBlank(line[p])) ++p;
  // Only the first '=' separates; later ones belong to the value. "SET PATH = C:\X" gives the name
  // "PATH" with its trailing blank cut, but the value " C:\X" keeps its leading one.
  std::size_t equals = line.find('=', p);
  if (equals == std::string::npos) return;
  std::size_t nameEnd = equals;
  while (nameEnd > p && IsBlank(line[nameEnd - 1])) --nameEnd;
  if (nameEnd == p) return;
  std::string name = line.substr(p, nameEnd - p);
  std::string value = line.substr(equals + 1);
  std::string* existing = FindEntry(*entries, name.c_str());
  if (value.empty()) {
    // The pointer from FindEntry points into the vector, so its distance from data() is the index
    // to erase. Removing a name that is not set does nothing.
    if (existing) entries->erase(entries->begin() + (existing - entries->data()));
    return;
  }
  // A replaced entry keeps its place and the spelling of its first SET: "Path=a" followed by "SET
  // PATH=b" becomes "Path=b".
  if (existing)
    *existing = existing->substr(0, existing->find('=') + 1) + value;
  else
    entries->push_back(name + "=" + value);
}

// Whether dir joined with fileName is an existing file; its full DOS path if so.
bool FindIn(const std::string& directory, const char* fileName, std::string* found) {
  std::string candidate = directory;
  // No backslash is added after a colon, so "C:" gives "C:X.TXT", which is not the root's
  // "C:\X.TXT". An empty directory leaves the bare file name, which is how the current directory
  // is searched.
  if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/' &&
      candidate.back() != ':')
    candidate += '\\';
  candidate += fileName;
  DosResolvedPath resolved;
  // A candidate that cannot be resolved counts as a miss, so one bad entry does not end the
  // search.
  if (DosResolvePath(candidate.c_str(), &resolved) != NO_ERROR) return false;
  if (!resolved.exists || resolved.isDirectory) return false;
  *found = resolved.dosPath;
  return true;
}

}  // namespace

APIRET DosLoadEnvironment() {
  // The new entries are gathered locally and moved into the shared state at the end, so the mutex
  // is not held while the file is read.
  std::vector<std::string> entries;
  DosFile config;
  if (config.open("C:\\CONFIG.SYS", DosAccess::Read, DosMode::Text) == NO_ERROR) {
    std::string line;
    char part[1024];
    while (config.gets(part, sizeof part)) {
      line += part;
      // A part without a line end is either a piece of a line longer than 1023 characters or the
      // end of the file, so it is kept and the next part is joined to it.
      if (!line.empty() && line.back() != '\n') continue;
      ApplyLine(std::move(line), &entries);
      line.clear();
    }
    // The last line may lack a line end and is still waiting here.
    if (!line.empty()) ApplyLine(std::move(line), &entries);
    config.close();
  }
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  state.environment = std::move(entries);
  return NO_ERROR;
}

APIRET DosScanEnv(PCSZ name, PCSZ* value) {
  if (!name || !value) return ERROR_INVALID_PARAMETER;
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  std::string* entry = FindEntry(state.environment, name);
  // The value handed out points into the stored entry rather than to a copy, so it lives only as
  // long as that entry stays unchanged.
  if (!entry) return ERROR_ENVVAR_NOT_FOUND;
  *value = entry->c_str() + entry->find('=') + 1;
  return NO_ERROR;
}

std::vector<std::string> DosEnvironmentList() {
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  return state.environment;
}

APIRET DosSearchPath(ULONG control, PCSZ pathOrName, PCSZ fileName, PBYTE buffer,
                     ULONG bufferSize) {
  if (!pathOrName || !fileName || !*fileName || !buffer) return ERROR_INVALID_PARAMETER;
  std::string list;
  if (control & SEARCH_ENVIRONMENT) {
    PCSZ value = nullptr;
    APIRET rc = DosScanEnv(pathOrName, &value);
    // An unset variable ends the search here, before the current directory is tried, even with
    // SEARCH_CUR_DIRECTORY.
    if (rc != NO_ERROR) return rc;
    list = value;
  } else {
    list = pathOrName;
  }
  std::string found;
  bool hit = (control & SEARCH_CUR_DIRECTORY) && FindIn("", fileName, &found);
  std::size_t start = 0;
  // For "C:\A;;D:\B" start runs 0, 5, 6 and then 11, past the size of 10, which ends the loop. An
  // empty list makes one pass with an empty entry.
  while (!hit && start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string directory = list.substr(start, end - start);
    // Empty entries are skipped because FindIn would take them as the current directory, which
    // only SEARCH_CUR_DIRECTORY may add.
    if (!directory.empty()) hit = FindIn(directory, fileName, &found);
    start = end + 1;
  }
  if (!hit) return ERROR_FILE_NOT_FOUND;
  // The terminating null counts too: a path of 12 characters needs 13 bytes. On overflow the
  // buffer is left untouched.
  if (found.size() + 1 > bufferSize) return ERROR_BUFFER_OVERFLOW;
  std::memcpy(buffer, found.c_str(), found.size() + 1);
  return NO_ERROR;
}
