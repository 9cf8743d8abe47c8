// The parent data that the folders holding a notebook give it: the parent class name and the
// ancestor chain of method-list file names, nearest ancestor first.
#pragma once

#include <string>

class WPObject;

// The notebook's own fully qualified name; false when the shell gives none.
bool NotebookRealName(WPObject* somSelf, std::string* path);
// The path cut at its last backslash; false (path unchanged) when it has none.
bool CutAtLastBackslash(std::string* path);
// The title of the object at a path, found through the class object of "ClassNotebook";
// false when there is no such class, no object or no title.
bool FolderTitleOfPath(const std::string& path, std::string* title);

// Sets the parent class name to the method-list stem of the enclosing folder's title and the
// ancestor chain to the method-list file names of the enclosing folders, up to and with
// "SOMOJECT.MTH" or 255 entries. A notebook without a real name keeps its parent data.
void DeriveParentData(WPObject* somSelf);
