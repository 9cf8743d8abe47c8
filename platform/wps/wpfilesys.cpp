// WPFileSystem.
#include "platform/wps/wpfilesys.h"

#include "platform/dos/dos.h"
#include "platform/wps/shell.h"

#include <cstring>

// Answers name and attribute requests of file objects through their disk path, and leaves lookups
// by path to the running shell.
BOOL WPFileSystem::wpQueryRealName(PSZ pszFilename, PULONG pcb, BOOL fQualified) {
  if (pcb == nullptr) return FALSE;
  std::string name = fQualified ? realPath() : diskName();
  // Counts the closing zero: the name "README" needs 7, so a buffer of 6 gets FALSE and *pcb set
  // to 7.
  ULONG needed = static_cast<ULONG>(name.size() + 1);
  if (pszFilename == nullptr) {
    *pcb = needed;
    return TRUE;
  }
  if (*pcb < needed) {
    *pcb = needed;
    return FALSE;
  }
  std::memcpy(pszFilename, name.c_str(), needed);
  *pcb = needed;
  return TRUE;
}

ULONG WPFileSystem::wpQueryAttr() {
  FILESTATUS3 info{};
  std::string path = realPath();
  // A failed query gives 0, just as a file with no attributes does.
  if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info) != NO_ERROR) return 0;
  return info.attrFile;
}

BOOL WPFileSystem::wpSetAttr(ULONG attrFile) {
  // The dates and times stay zero, which DosSetPathInfo takes as leave unchanged.
  FILESTATUS3 info{};
  info.attrFile = attrFile & ~FILE_DIRECTORY;
  std::string path = realPath();
  // Must be read before the write replaces it; the shell is told only when the hidden bit flips.
  bool wasHidden = (wpQueryAttr() & FILE_HIDDEN) != 0;
  if (DosSetPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info, 0) != NO_ERROR) return FALSE;
  // Views that leave hidden objects out show the object again, or no more.
  WpsShell* shell = WpsShell::current();
  if (shell != nullptr && wasHidden != ((info.attrFile & FILE_HIDDEN) != 0))
    shell->objectHiddenChanged(this);
  return TRUE;
}

PSZ M_WPFileSystem::wpclsQueryTitle() {
  static char title[] = "File System";
  return title;
}

ULONG M_WPFileSystem::wpclsQueryStyle() { return CLSSTYLE_NEVERTEMPLATE; }

WPObject* M_WPFileSystem::wpclsQueryObjectFromPath(PSZ pszFQPath) {
  if (pszFQPath == nullptr || WpsShell::current() == nullptr) return nullptr;
  return WpsShell::current()->objectFromPath(pszFQPath);
}
