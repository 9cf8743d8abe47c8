// `classwright import FILE --into FOLDER`: an OIDL or SOM IDL class definition file brought in as a
// new class notebook in a folder (normally the class folder of its parent in a Class Tree), without
// a display. The shell starts headless on the drives of --drive; the notebook is made and its pages
// written as quillery/import/importclass.h tells, and the shell saves it before the command reports
// it with `created "DOS PATH"` on standard output. What is wrong with the file goes to standard
// error, one line each ("FILE:LINE: what"), and so does what was left out ("FILE:LINE: warning:
// what").
#pragma once

#include <string>

namespace importer {

// 0 when the notebook was made; 1 when the file was refused (nothing is made), the folder is
// none, or the notebook could not be made or saved; 2 when the shell does not start.
int run(const std::string& file, const std::string& folder);

}  // namespace importer
