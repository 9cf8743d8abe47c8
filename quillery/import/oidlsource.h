// The text of an OIDL file to import, read whole from a DOS path ("C:\WORK\COUNTER.CSC") or a
// host path ("/home/me/counter.csc"), with its line ends as they are (CR LF or "\n").
#pragma once

#include <string>
#include <string_view>

// A path that begins with a drive letter and a colon is a DOS path; any other is a host path.
bool IsDosPath(std::string_view path);

// The file's bytes. False, with the reason in *error, when it cannot be read, is no regular
// file, or is larger than any class definition that the pages can hold.
bool ReadOidlFile(const std::string& path, std::string* text, std::string* error);

// The file's own name: what follows the last "\" or ":" of a DOS path, the last "/" of a host
// path.
std::string OidlFileName(std::string_view path);
