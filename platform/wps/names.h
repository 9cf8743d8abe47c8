// Titles and the names of objects on the disk.
//
// An object's name on the disk is its title, except that a ':' (which no DOS name can hold,
// but which the shell's clash suffixes use) is written as '!'; when the two differ, the
// title is kept in the object's record. A title that clashes with another object of the same
// folder gets ":1", ":2", ... until its name on the disk is free. Names are compared without
// regard to ASCII letter case, as the file system does.
#pragma once

#include <functional>
#include <string>

// "C:\" + "X" gives "C:\X"; "C:\A" + "X" gives "C:\A\X".
std::string WpsJoinPath(const std::string& directory, const std::string& name);
// The folder part and the name part of a DOS path ("C:\A\X" -> "C:\A", "X"; "C:\X" ->
// "C:\", "X"). A drive root has no folder part.
std::string WpsParentPath(const std::string& path);
std::string WpsLastName(const std::string& path);

bool WpsSameName(const std::string& a, const std::string& b);
std::string WpsUpperName(const std::string& name);
// The order of names without regard to ASCII letter case, for maps keyed by names.
struct WpsNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

// Whether a title can be given to an object: not empty, at most 255 bytes, no control
// characters and none of < > " | ? * \ /, not "." or "..".
bool WpsTitleIsValid(const std::string& title);
// Why a title cannot be given to an object, in the words of a message ("A name cannot
// contain the character '*'."); empty for a valid title.
std::string WpsTitleProblem(const std::string& title);
// The name on the disk of a valid title.
std::string WpsNameFromTitle(const std::string& title);

// The first of title, title:firstSuffix, title:firstSuffix+1, ... whose name on the disk is
// not taken; *suffix gets the suffix of the title given (0 for the title itself).
std::string WpsFreeTitle(const std::string& title,
                         const std::function<bool(const std::string& name)>& taken,
                         int firstSuffix = 1, int* suffix = nullptr);
// The name on the disk that a clash suffix was given to, and the suffix ("New!3" gives "New"
// and 3); false for a name without one.
bool WpsSplitClashSuffix(const std::string& name, std::string* base, int* suffix);
