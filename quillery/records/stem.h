// The method-list stem: the short form of a class name that names its method-list file.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::size_t kStemLength = 8;

// The name itself when it has at most eight characters, else its first four and its last four:
// "SOMObject" gives "SOMOject", "WPFileSystem" gives "WPFistem".
std::string MethodListStem(std::string_view className);
// The stem followed by ".MTH".
std::string MethodListFileName(std::string_view className);
// Whether a method-list file name is the one that ends every ancestor chain.
bool IsChainEnd(std::string_view fileName);
