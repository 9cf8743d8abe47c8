// The drive map and its configuration from the environment and the command line.
#include "platform/dos/drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/dos/environment.h"
#include "platform/dos/file.h"
#include "platform/dos/state.h"

namespace {

// Takes either case: 'c' and 'C' both give 2. Anything but a letter from A to Z gives -1. The
// inner cast is needed because toupper is undefined for negative char values.
int DriveIndex(char letter) {
  unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
  return (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
}

// The absolute path with links resolved, or nullopt when the path is empty, does not exist or is
// no directory. The drive roots set in this code all pass through here.
std::optional<std::string> CanonicalDirectory(const std::string& path) {
  char resolved[PATH_MAX];
  if (path.empty() || !::realpath(path.c_str(), resolved)) return std::nullopt;
  struct stat info;
  if (::stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return std::string(resolved);
}

// One "L=DIR" checked for its form: the drive index and the directory as given.
bool ParseSpec(const std::string& spec, const char* origin, int* drive, std::string* directory,
               std::string* error) {
  // The shortest good spec has three characters, as in "D=/"; a bare "D=" is refused. Only the
  // second character is tested for '=', so the directory may contain more of them.
  if (spec.size() < 3 || spec[1] != '=' || DriveIndex(spec[0]) < 0) {
    *error = std::string(origin) + ": \"" + spec + "\" is not of the form L=DIR";
    return false;
  }
  *directory = spec.substr(2);
  // The semicolon separates drives in CLASSWRIGHT_DRIVES and in DosDriveMapText, so a root holding
  // one could not be read back. Specs from the variable are already split there; this check
  // matters for the command line.
  if (directory->find(';') != std::string::npos) {
    *error = std::string(origin) + ": the directory of drive " + spec[0] +
             ": may not contain ';'";
    return false;
  }
  *drive = DriveIndex(spec[0]);
  return true;
}

// Makes a directory that does not exist yet; its parent must exist.
bool CreateMissingDirectory(const std::string& directory, const char* origin,
                            std::string* error) {
  struct stat info;
  // True here means only that there is nothing to make. A plain file or a path that cannot be
  // examined also passes, and ResolveDirectory then reports it as no directory.
  if (::stat(directory.c_str(), &info) == 0 || errno != ENOENT) return true;
  if (::mkdir(directory.c_str(), 0777) == 0) return true;
  *error = std::string(origin) + ": cannot create " + directory + ": " +
           (errno == ENOENT ? "its parent directory does not exist" : std::strerror(errno));
  return false;
}

// The canonical directory of a spec; with create, a directory that does not exist is made.
bool ResolveDirectory(const std::string& directory, const char* origin, bool create,
                      std::string* root, std::string* error) {
  if (create && !CreateMissingDirectory(directory, origin, error)) return false;
  std::optional<std::string> canonical = CanonicalDirectory(directory);
  if (!canonical) {
    *error = std::string(origin) + ": " + directory + " is not a directory";
    return false;
  }
  *root = *canonical;
  return true;
}

// HOME when it is set and not empty, otherwise the directory in the user's password entry,
// otherwise an empty string.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  // getpwuid_r also returns 0 when the user has no entry, so found must be tested as well. The
  // result is copied into a string before the local buffer goes away.
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

// Replaces the whole map under one lock: letters without a root are unmapped, and mapped ones
// start at their root directory. The current drive becomes index 2, C:, which the caller must have
// given a root.
void InstallDrives(const std::array<std::optional<std::string>, 26>& roots) {
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  for (int drive = 0; drive < 26; ++drive) {
    if (roots[drive])
      state.drives[drive] = DosDrive{*roots[drive], ""};
    else
      state.drives[drive].reset();
  }
  state.currentDrive = 2;
}

// The specs of one origin into roots, each letter at most once; later origins override.
// With create, directories that do not exist are made, once every spec is known to be good.
bool TakeSpecs(const std::vector<std::string>& specs, const char* origin, bool create,
               std::array<std::optional<std::string>, 26>* roots, std::string* error) {
  // Points at the spec that took each letter, for the error message. It covers this call only,
  // which is why a command-line spec may replace a drive from the variable while a repeat within
  // one origin fails.
  std::array<const std::string*, 26> given = {};
  std::vector<std::pair<int, std::string>> directories;
  for (const std::string& spec : specs) {
    int drive = 0;
    std::string directory;
    if (!ParseSpec(spec, origin, &drive, &directory, error)) return false;
    if (given[drive]) {
      *error = std::string(origin) + ": drive " + static_cast<char>('A' + drive) +
               ": is given twice (\"" + *given[drive] + "\" and \"" + spec + "\")";
      return false;
    }
    given[drive] = &spec;
    directories.emplace_back(drive, std::move(directory));
  }
  // A second pass, so that with "D=/new" followed by a malformed spec, /new is not created.
  for (const auto& [drive, directory] : directories) {
    std::string root;
    if (!ResolveDirectory(directory, origin, create, &root, error)) return false;
    (*roots)[drive] = root;
  }
  return true;
}

// Splits at semicolons and drops empty pieces: "C=/a;;D=/b;" gives "C=/a" and "D=/b". At the end
// of the text start becomes size + 1, which ends the loop.
std::vector<std::string> SplitVariable(const std::string& text) {
  std::vector<std::string> specs;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) specs.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return specs;
}

}  // namespace

std::string DosDefaultDriveC() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  // Only an absolute path is taken; an empty or relative value counts as unset. With HOME=/home/u
  // the result is then /home/u/.local/share/classwright/drive_c. Nothing is created here.
  if (data && data[0] == '/') {
    base = data;
  } else {
    std::string home = HomeDirectory();
    if (home.empty()) return {};
    base = home + "/.local/share";
  }
  return base + "/classwright/drive_c";
}

bool DosConfigureDrives(const std::vector<std::string>& commandLineSpecs, std::string* error) {
  // The map is gathered here and installed only when all of it is good, so a failed call leaves
  // the drives in use unchanged.
  std::array<std::optional<std::string>, 26> roots;
  std::string message;
  const char* variable = std::getenv("CLASSWRIGHT_DRIVES");
  // The variable is taken first, so that command-line specs override it. Its directories must
  // already exist, while those from the command line may be created.
  if ((variable &&
       !TakeSpecs(SplitVariable(variable), "CLASSWRIGHT_DRIVES", false, &roots, &message)) ||
      !TakeSpecs(commandLineSpecs, "--drive", true, &roots, &message)) {
    if (error) *error = message;
    return false;
  }
  if (!roots[2]) {
    std::string defaultC = DosDefaultDriveC();
    if (defaultC.empty()) {
      if (error) *error = "no home directory for the default drive C:";
      return false;
    }
    std::error_code failure;
    // The error code only keeps this call from throwing. Whether it worked is decided by the
    // canonical path below, which also accepts a directory that was there before.
    std::filesystem::create_directories(defaultC, failure);
    std::optional<std::string> canonical = CanonicalDirectory(defaultC);
    if (!canonical) {
      if (error) *error = "cannot create the default drive C: at " + defaultC;
      return false;
    }
    roots[2] = *canonical;
  }

  InstallDrives(roots);
  DosLoadEnvironment();
  return true;
}

APIRET DosMapDrive(char letter, const std::string& hostDirectory) {
  int drive = DriveIndex(letter);
  if (drive < 0) return ERROR_INVALID_DRIVE;
  if (hostDirectory.find(';') != std::string::npos) return ERROR_INVALID_NAME;
  std::optional<std::string> canonical = CanonicalDirectory(hostDirectory);
  if (!canonical) return ERROR_PATH_NOT_FOUND;
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  // Remapping a drive also puts its current directory back to the root, since the old one need not
  // exist under the new host directory.
  state.drives[drive] = DosDrive{*canonical, ""};
  return NO_ERROR;
}

void DosResetState() {
  {
    DosState& state = DosGlobalState();
    std::lock_guard lock(state.mutex);
    for (auto& drive : state.drives) drive.reset();
    // C: is the current drive again but stays unmapped until drives are configured or mapped anew.
    state.currentDrive = 2;
    state.environment.clear();
  }
  // Called after the block has released the state's mutex.
  DosSimulateDiskFull(-1);
}

// Gives the form that SplitVariable takes apart, such as "C=/a;D=/b", in letter order. Current
// directories are not part of it.
std::string DosDriveMapText() {
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  std::string text;
  for (int drive = 0; drive < 26; ++drive) {
    if (!state.drives[drive]) continue;
    if (!text.empty()) text += ';';
    text += static_cast<char>('A' + drive);
    text += '=';
    text += state.drives[drive]->root;
  }
  return text;
}

// An empty result stands both for a character that is no drive letter and for a drive that is not
// mapped.
std::string DosDriveRoot(char letter) {
  int drive = DriveIndex(letter);
  if (drive < 0) return {};
  std::optional<DosDriveView> view = DosViewDrive(drive);
  return view ? view->root : std::string();
}
