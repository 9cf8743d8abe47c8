// Titles and the names of objects on the disk.
//
// An object's name on the disk is its title, except that a ':' (which no DOS name can hold,
// but which the shell's clash suffixes use) is written as '!'; when the two differ, the
// title is kept in the object's record. A title that clashes with another object of the same
// folder gets ":1", ":2", ... until its name on the disk is free. Names are compared without
// regard to ASCII letter case, as the file system does.
#pragma once

#include <string>
#include <vector>

// "C:\" + "X" gives "C:\X"; "C:\A" + "X" gives "C:\A\X".
std::string WpsJoinPath(const std::string& directory, const std::string& name);
// The folder part and the name part of a DOS path ("C:\A\X" -> "C:\A", "X"; "C:\X" ->
// "C:\", "X"). A drive root has no folder part.
std::string WpsParentPath(const std::string& path);
std::string WpsLastName(const std::string& path);

bool WpsSameName(const std::string& a, const std::string& b);
std::string WpsUpperName(const std::string& name);

// Whether a title can be given to an object: not empty, at most 255 bytes, no control
// characters and none of < > " | ? * \ /, not "." or "..".
bool WpsTitleIsValid(const std::string& title);
// The name on the disk of a valid title.
std::string WpsNameFromTitle(const std::string& title);

// The first of title, title:1, title:2, ... whose name on the disk is none of the names
// (compared without regard to case). `except`, when not empty, is a name that does not count
// (the object's own name, when it is renamed).
std::string WpsFreeTitle(const std::string& title, const std::vector<std::string>& names,
                         const std::string& except = std::string());
