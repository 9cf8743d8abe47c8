// The class that stands in for the class notebook in these tests: a folder class registered
// under the name "ClassNotebook" (module "QUILLTST") whose instance data token gives its
// ClassNotebookData, as the loaders find it.
#pragma once

#include "platform/wps/wpfolder.h"
#include "quillery/object/notebookdata.h"

#include <string>

class TestNotebook : public WPFolder {
 public:
  ClassNotebookData data{};
};

// Registers the module (once) and gives the class list line that names the class.
std::string RegisterTestNotebookClass();
