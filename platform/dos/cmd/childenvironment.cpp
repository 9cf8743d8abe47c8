/*
 * Passes a DOS environment through the host's process environment and converts the current
 * directory to and from a host path. A child's entries are stripped of the platform's own
 * variables, then given a current drive map and a mark. Reading them back succeeds only where that
 * mark is found, and strips the same variables.
 */
#include "platform/dos/cmd/childenvironment.h"

#include <cstring>

#include "platform/dos/cmd/statusreport.h"
#include "platform/dos/currentdir.h"
#include "platform/dos/drives.h"
#include "platform/dos/path.h"

namespace cmd {
namespace {

// Letter case in the entry's name is ignored. An entry without '=' is compared whole.
bool IsPlatformEntry(const std::string& entry) {
  std::string name = entry.substr(0, entry.find('='));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name == kDriveMapVariable || name == kDosEnvironmentMark || name == kStatusFileVariable;
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& dosEnvironment) {
  std::vector<std::string> entries;
  for (const std::string& entry : dosEnvironment)
    if (!IsPlatformEntry(entry)) entries.push_back(entry);
  // Appended after the filter, so an older map in the input cannot appear twice.
  entries.push_back(std::string(kDriveMapVariable) + "=" + DosDriveMapText());
  entries.push_back(std::string(kDosEnvironmentMark) + "=1");
  return entries;
}

std::optional<std::vector<std::string>> InheritedDosEnvironment(char** processEnvironment) {
  bool marked = false;
  std::vector<std::string> entries;
  for (char** entry = processEnvironment; entry && *entry; ++entry) {
    std::string text = *entry;
    if (text == std::string(kDosEnvironmentMark) + "=1") marked = true;
    if (!IsPlatformEntry(text)) entries.push_back(std::move(text));
  }
  // Unmarked gives nullopt, which differs from a marked but empty environment.
  if (!marked) return std::nullopt;
  return entries;
}

std::string CurrentHostDirectory() {
  ULONG disk = 0, map = 0;
  if (DosQueryCurrentDisk(&disk, &map) != NO_ERROR) return {};
  BYTE directory[CCHMAXPATH];
  ULONG length = sizeof directory;
  if (DosQueryCurrentDir(0, directory, &length) != NO_ERROR) return {};
  // Disks count from 1, so 3 gives 'C'.
  std::string dosPath = std::string(1, static_cast<char>('A' + disk - 1)) + ":\\" +
                        reinterpret_cast<const char*>(directory);
  std::string hostPath;
  if (DosPathToHost(dosPath.c_str(), &hostPath) != NO_ERROR) return {};
  return hostPath;
}

bool EnterHostDirectory(const std::string& hostDirectory) {
  std::string dosPath;
  if (DosPathFromHost(hostDirectory, &dosPath) != NO_ERROR) return false;
  ULONG disk = static_cast<ULONG>(dosPath[0] - 'A' + 1);
  // The directory is set before the default disk, so if it fails the default disk stays as it was.
  if (DosSetCurrentDir(dosPath.c_str()) != NO_ERROR) return false;
  return DosSetDefaultDisk(disk) == NO_ERROR;
}

}  // namespace cmd
