#include "quillery/object/methodlistdir.h"

#include "platform/dos/environment.h"
#include "quillery/object/notebookdata.h"

std::string LocateMethodListDirectory() {
  char found[CCHMAXPATH] = {};
  if (DosSearchPath(SEARCH_CUR_DIRECTORY | SEARCH_ENVIRONMENT, "PATH", "WPOBJECT.MTH",
                    reinterpret_cast<PBYTE>(found), sizeof found) != NO_ERROR)
    return "C:\\";
  // The buffer starts zeroed, so the text is terminated.
  std::string path = found;
  std::size_t cut = path.rfind('\\');
  return cut == std::string::npos ? "C:\\" : path.substr(0, cut);
}

bool LocateMethodListDirectoryOnce(ClassNotebookData& notebook) {
  if (notebook.methodListDirectory[0] == '\0')
    SetDataText(notebook.methodListDirectory, LocateMethodListDirectory());
  return true;
}
